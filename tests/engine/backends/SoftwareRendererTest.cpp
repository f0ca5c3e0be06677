/*
 * Draws small lists of commands with SoftwareRenderer and checks the pixels that end up in a
 * Framebuffer. The first tests work out by hand which pixels a rect, picture or label should touch
 * and compare them within a small tolerance. PNG output and the reading of straight-alpha rows are
 * checked against Framebuffer::Pixel. The last tests draw one busy scene in two ways, such as
 * vector against plain loops or a reused renderer against a new one, and demand identical pixels.
 * One of them changes a process-wide setting and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <stb_image.h>

#include "backends/software/PixelSpans.h"
#include "backends/software/PngWriter.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/resources/Picture.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::PixelRect;
using software::Framebuffer;
using software::SoftwareRenderer;
using Rgba = std::array<uint8_t, 4>;

DrawList Canvas(int w, int h, Color clear = {1, 1, 1, 1}) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clearColor = clear;
    return list;
}

DrawCommand Rect(PixelRect dest, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.dest = dest;
    c.color = color;
    return c;
}

// Pixels are given row by row from the top. The caller must pass w * h of them, as the count is
// not checked here.
std::shared_ptr<const engine::Picture> MakePicture(int w, int h, const std::vector<Rgba>& pixels) {
    auto p = std::make_shared<engine::Picture>();
    p->path = "test";
    p->width = w;
    p->height = h;
    for (const Rgba& px : pixels) p->rgba.insert(p->rgba.end(), px.begin(), px.end());
    return p;
}

DrawCommand PictureAt(std::shared_ptr<const engine::Picture> picture, PixelRect dest) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = std::move(picture);
    c.dest = dest;
    return c;
}

// Compares channel by channel. The bytes are widened to int before subtracting, so the difference
// may be negative without wrapping.
bool Near(Rgba a, Rgba b, int tolerance = 1) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

std::string Show(Rgba p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]) + ")";
}

// A macro, so that a failure is reported at the line of the test that used it. An expected value
// written with braces needs parentheses around it, or its commas would split the macro's
// arguments.
#define EXPECT_PIXEL(fb, x, y, expected) \
    EXPECT_TRUE(Near((fb).Pixel(x, y), expected)) << "pixel " << (x) << "," << (y) << " is " << Show((fb).Pixel(x, y))

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Counts in the half-open box from x0, y0 up to but without x1, y1, with the tolerance of Near.
int CountWhere(const Framebuffer& fb, int x0, int y0, int x1, int y1, Rgba colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Near(fb.Pixel(x, y), colour);
    return n;
}

TEST(SoftwareRenderer, FillsExactlyThePixelsWhoseCentresLieInTheRect) {
    DrawList list = Canvas(8, 8);
    list.commands.push_back(Rect({1.4f, 2.0f, 2.2f, 3.0f}, {1, 0, 0, 1}));  // centres 1.5..3.5 in x, rows 2..4
    Framebuffer fb;
    SoftwareRenderer renderer;
    renderer.Render(list, fb);
    ASSERT_EQ(fb.width(), 8);
    ASSERT_EQ(fb.height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The rect ends at 1.4 + 2.2 = 3.6, so column 3 with its centre at 3.5 is in, and
            // column 4 with its centre at 4.5 is out.
            bool inside = x >= 1 && x <= 3 && y >= 2 && y <= 4;
            EXPECT_PIXEL(fb, x, y, inside ? kRed : kWhite);
        }
}

TEST(SoftwareRenderer, BlendsSourceOverWithStraightAlpha) {
    // Half blue over half red: alpha is 0.5 + 0.5 * 0.5 = 0.75, or 191. Red is 0.25 / 0.75, a
    // third, or 85, and blue is 0.5 / 0.75, two thirds, or 170. Dividing by the resulting alpha is
    // what keeps half red over nothing at full red.
    struct Case {
        const char* what;
        Color clear, fill;
        Rgba expected;
    } cases[] = {
        {"half red over white", {1, 1, 1, 1}, {1, 0, 0, 0.5f}, {255, 127, 127, 255}},
        {"quarter black over white", {1, 1, 1, 1}, {0, 0, 0, 0.25f}, {191, 191, 191, 255}},
        {"half red over nothing keeps its colour", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},
        {"half blue over half red", {1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {85, 0, 170, 191}},
        {"fully transparent changes nothing", {0.2f, 0.4f, 0.6f, 1}, {1, 0, 0, 0}, {51, 102, 153, 255}},
    };
    for (const Case& c : cases) {
        DrawList list = Canvas(2, 2, c.clear);
        list.commands.push_back(Rect({0, 0, 2, 2}, c.fill));
        Framebuffer fb;
        SoftwareRenderer().Render(list, fb);
        // A tolerance of 2 leaves room for rounding both in the blend and in the conversion back
        // to straight alpha.
        EXPECT_TRUE(Near(fb.Pixel(1, 1), c.expected, 2)) << c.what << ": " << Show(fb.Pixel(1, 1));
    }
}

TEST(SoftwareRenderer, ClipRectLimitsEveryKindOfCommand) {
    auto red = MakePicture(1, 1, {kRed});
    DrawList list = Canvas(12, 12);
    DrawCommand rect = Rect({0, 0, 12, 4}, {0, 0, 1, 1});
    rect.clipped = true;
    rect.clip = {2, 0, 3, 12};
    DrawCommand picture = PictureAt(red, {0, 4, 12, 4});
    picture.clipped = true;
    // The clip reaches far below the frame. Only rows 5 to 7 count, where it meets the picture.
    picture.clip = {6, 5, 2, 100};
    DrawCommand turned = PictureAt(red, {0, 8, 12, 4});
    // A half turn about the centre covers the same pixels as no turn, so the expected count stays
    // simple while the command still has a rotation.
    turned.rotation = 180;
    turned.clipped = true;
    turned.clip = {9, 0, 1, 12};
    list.commands = {rect, picture, turned};
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    // The count over the whole frame equals the count inside the clip below, so no blue can lie
    // outside it.
    EXPECT_EQ(CountWhere(fb, 0, 0, 12, 12, kBlue), 3 * 4);
    EXPECT_EQ(CountWhere(fb, 2, 0, 5, 4, kBlue), 3 * 4);
    EXPECT_EQ(CountWhere(fb, 6, 5, 8, 8, kRed), 2 * 3);
    EXPECT_EQ(CountWhere(fb, 9, 8, 10, 12, kRed), 4);
    EXPECT_EQ(CountWhere(fb, 0, 0, 12, 12, kRed), 2 * 3 + 4);
}

TEST(SoftwareRenderer, DrawsPicturesWithSourceRectFlipsAndScale) {
    // 2x2 picture: red green / blue black.
    auto picture = MakePicture(2, 2, {kRed, kGreen, kBlue, kBlack});
    // The pixels checked below lie on texel centres or beyond the outer ones, where both ways of
    // sampling must agree.
    for (auto sampling : {software::Sampling::Nearest, software::Sampling::Bilinear}) {
        SCOPED_TRACE(sampling == software::Sampling::Nearest ? "nearest" : "bilinear");
        SoftwareRenderer renderer;
        renderer.SetSampling(sampling);
        DrawList list = Canvas(20, 8);
        list.commands.push_back(PictureAt(picture, {0, 0, 2, 2}));
        DrawCommand flipped = PictureAt(picture, {3, 0, 2, 2});
        flipped.flipX = true;
        list.commands.push_back(flipped);
        DrawCommand upside = PictureAt(picture, {6, 0, 2, 2});
        upside.flipY = true;
        list.commands.push_back(upside);
        DrawCommand part = PictureAt(picture, {10, 0, 4, 4});
        part.source = {0, 1, 1, 1};  // the blue texel, stretched
        list.commands.push_back(part);
        DrawCommand big = PictureAt(picture, {14, 0, 6, 6});  // 3x: corners keep their texel
        list.commands.push_back(big);
        Framebuffer fb;
        renderer.Render(list, fb);
        EXPECT_PIXEL(fb, 0, 0, kRed);
        EXPECT_PIXEL(fb, 1, 0, kGreen);
        EXPECT_PIXEL(fb, 0, 1, kBlue);
        EXPECT_PIXEL(fb, 1, 1, kBlack);
        EXPECT_PIXEL(fb, 3, 0, kGreen);
        EXPECT_PIXEL(fb, 4, 0, kRed);
        EXPECT_PIXEL(fb, 6, 0, kBlue);
        EXPECT_PIXEL(fb, 6, 1, kRed);
        // All 16 pixels must be pure blue. With bilinear sampling this means the texels outside
        // the source rect, red above and black beside, are not mixed in.
        EXPECT_EQ(CountWhere(fb, 10, 0, 14, 4, kBlue), 16);
        EXPECT_PIXEL(fb, 14, 0, kRed);
        EXPECT_PIXEL(fb, 19, 0, kGreen);
        EXPECT_PIXEL(fb, 14, 5, kBlue);
        EXPECT_PIXEL(fb, 19, 5, kBlack);
        // Just below the stretched part and left of the big picture, so neither may spill here.
        EXPECT_PIXEL(fb, 10, 5, kWhite);
    }
}

TEST(SoftwareRenderer, TintMultipliesColourAndAlphaAndTransparentTexelsAreSkipped) {
    auto picture = MakePicture(2, 1, {{255, 255, 255, 255}, {255, 0, 0, 0}});
    DrawList list = Canvas(4, 1, {0, 0, 0, 1});
    DrawCommand c = PictureAt(picture, {0, 0, 2, 1});
    // White times this tint is (255, 127.5, 0) at half alpha, which over black gives about (128,
    // 64, 0).
    c.color = {1, 0.5f, 0, 0.5f};
    list.commands.push_back(c);
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    EXPECT_PIXEL(fb, 0, 0, (Rgba{128, 64, 0, 255}));
    // The second texel is red with alpha zero, so its colour must leave no trace.
    EXPECT_PIXEL(fb, 1, 0, kBlack);
}

TEST(SoftwareRenderer, BilinearScalingBlendsNeighboursWithoutDarkFringes) {
    // Opaque red beside a transparent texel whose colour bytes are black: a fringe would show
    // as a darker red between them.
    auto picture = MakePicture(2, 1, {kRed, {0, 0, 0, 0}});
    DrawList list = Canvas(8, 1, {1, 1, 1, 1});
    list.commands.push_back(PictureAt(picture, {0, 0, 8, 1}));
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    // The centre of pixel 0 lies left of the first texel's centre, so there is nothing to blend
    // with and the texel's own colour is used. The same holds for pixel 7 on the right.
    EXPECT_PIXEL(fb, 0, 0, kRed);
    EXPECT_PIXEL(fb, 7, 0, kWhite);
    for (int x = 0; x < 8; ++x) {
        Rgba p = fb.Pixel(x, 0);
        // At pixel 4 the red texel weighs 0.375. Weighted by alpha, the mix is pure red at alpha
        // 0.375, and over white red stays 255. Mixing the colour bytes without that weight would
        // give red of about 96, and about 195 after blending.
        EXPECT_EQ(p[0], 255) << "pixel " << x << " " << Show(p);
        // Green and blue both come from the white behind, so they must be equal.
        EXPECT_EQ(p[1], p[2]);
    }
    // A value strictly between the ends shows that the texels were blended and not just picked.
    Rgba middle = fb.Pixel(4, 0);
    EXPECT_GT(middle[1], 0);
    EXPECT_LT(middle[1], 255);
}

TEST(SoftwareRenderer, RotatesCounterClockwiseAboutThePivot) {
    // Left half red, right half blue; a quarter turn counter-clockwise puts red at the bottom.
    auto picture = MakePicture(2, 1, {kRed, kBlue});
    for (auto sampling : {software::Sampling::Nearest, software::Sampling::Bilinear}) {
        SoftwareRenderer renderer;
        renderer.SetSampling(sampling);
        DrawList list = Canvas(20, 20);
        DrawCommand c = PictureAt(picture, {4, 8, 12, 4});  // centre (10, 10)
        c.rotation = 90;
        list.commands.push_back(c);
        Framebuffer fb;
        renderer.Render(list, fb);
        EXPECT_PIXEL(fb, 10, 15, kRed);
        EXPECT_PIXEL(fb, 10, 5, kBlue);
        // This pixel and the next were inside the rect before the turn, but the turned rect spans
        // only x 8 to 12.
        EXPECT_PIXEL(fb, 5, 10, kWhite);
        EXPECT_PIXEL(fb, 14, 10, kWhite);
        // The turned rect is 4 x 12, so 48 pixels are covered. An edge pixel touched outside it
        // would lower the white count.
        EXPECT_EQ(CountWhere(fb, 0, 0, 20, 20, kWhite), 400 - 48);
    }
    // About the top-left corner, a quarter turn swings the rect up above its origin.
    DrawList list = Canvas(20, 20);
    DrawCommand r = Rect({10, 10, 6, 2}, {0, 0, 0, 1});
    // With this pivot the turn is about (10, 10). The width of 6 then runs up from y 10 to y 4,
    // and the height of 2 runs right from x 10 to x 12.
    r.pivot = {0, 0};
    r.rotation = 90;
    list.commands.push_back(r);
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    EXPECT_EQ(CountWhere(fb, 10, 4, 12, 10, kBlack), 12);
    EXPECT_EQ(CountWhere(fb, 0, 0, 20, 20, kBlack), 12);
}

TEST(SoftwareRenderer, IgnoresDegenerateCommands) {
    DrawList list = Canvas(4, 4);
    list.commands.push_back(Rect({0, 0, 0, 4}, {0, 0, 0, 1}));
    list.commands.push_back(Rect({0, 0, -3, 4}, {0, 0, 0, 1}));
    // Comparisons with NaN are false, so a plain check for a width of zero or less does not catch
    // this one.
    list.commands.push_back(Rect({NAN, 0, 3, 4}, {0, 0, 0, 1}));
    // This rect does cover the canvas, but its corners are far outside the range of an int. Its
    // alpha is zero, so drawing it correctly leaves the canvas white.
    list.commands.push_back(Rect({-1e30f, -1e30f, 2e30f, 2e30f}, {0, 0, 0, 0}));
    list.commands.push_back(PictureAt(nullptr, {0, 0, 4, 4}));
    auto broken = std::make_shared<engine::Picture>();
    broken->width = 4;
    broken->height = 4;  // no pixel data
    list.commands.push_back(PictureAt(broken, {0, 0, 4, 4}));
    DrawCommand offSource = PictureAt(MakePicture(1, 1, {kRed}), {0, 0, 4, 4});
    // The source lies wholly outside the 1 x 1 picture, so there is no texel to draw.
    offSource.source = {5, 5, 2, 2};
    list.commands.push_back(offSource);
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    EXPECT_EQ(CountWhere(fb, 0, 0, 4, 4, kWhite), 16);
}

// The bounds start inside out, so the first dark pixel sets all four. With no ink maxX stays -1,
// and an upper limit on it would pass, so a test should check the count as well.
struct Ink {
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Ink DarkPixels(const Framebuffer& fb) {
    Ink ink;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            Rgba p = fb.Pixel(x, y);
            // Lighter pixels, such as the soft edges of glyphs, are left out, so the bounds may be
            // slightly tighter than the drawn text.
            if (p[0] < 100 && p[1] < 100 && p[2] < 100) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
        }
    return ink;
}

DrawCommand Label(std::string text, PixelRect dest, engine::TextAlign align, bool wrap = true) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = std::move(text);
    c.dest = dest;
    c.align = align;
    c.wrap = wrap;
    c.fontSize = 24;
    c.color = {0, 0, 0, 1};
    return c;
}

// Each call uses a new renderer, so no label can depend on what was drawn before it.
Ink RenderLabel(const DrawCommand& label, int w = 300, int h = 200) {
    DrawList list = Canvas(w, h);
    list.commands.push_back(label);
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    return DarkPixels(fb);
}

TEST(SoftwareRendererText, DrawsInkInsideItsRectAtTheRequestedAlignment) {
    using engine::TextAlign;
    // The box spans x 20 to 280 and y 20 to 180, with its centre at (150, 100). The limits below
    // follow from these.
    PixelRect box{20, 20, 260, 160};
    Ink left = RenderLabel(Label("Play", box, TextAlign::UpperLeft));
    // Stops here if nothing was drawn, since the bounds mean nothing without ink.
    ASSERT_GT(left.count, 50);
    EXPECT_GE(left.minX, 20);
    EXPECT_LT(left.minX, 26);
    EXPECT_GE(left.minY, 20);
    EXPECT_LT(left.maxY, 60);

    Ink centre = RenderLabel(Label("Play", box, TextAlign::MiddleCenter));
    // The middle of the ink, not of the text's line box, so a few pixels are allowed for the shape
    // of the letters. The allowance is larger for the height.
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, 150, 3);
    EXPECT_NEAR((centre.minY + centre.maxY) / 2.0, 100, 6);

    Ink right = RenderLabel(Label("Play", box, TextAlign::LowerRight));
    EXPECT_LE(right.maxX, 280);
    EXPECT_GT(right.maxX, 272);
    EXPECT_LE(right.maxY, 180);
    EXPECT_GT(right.maxY, 165);
    // Moving the word to another corner must not change how its glyphs are filled in.
    EXPECT_EQ(left.count, right.count);
}

TEST(SoftwareRendererText, WrapsAtSpacesAndBreaksLines) {
    using engine::TextAlign;
    // The same words four ways: one line with room, wrapped in a narrow box, kept on one line in
    // that box, and broken by a newline.
    Ink one = RenderLabel(Label("dress up", {0, 0, 300, 200}, TextAlign::UpperLeft));
    Ink wrapped = RenderLabel(Label("dress up", {0, 0, 80, 200}, TextAlign::UpperLeft));
    Ink unwrapped = RenderLabel(Label("dress up", {0, 0, 80, 200}, TextAlign::UpperLeft, false));
    Ink broken = RenderLabel(Label("dress\nup", {0, 0, 300, 200}, TextAlign::UpperLeft));
    // A second line must add clearly to the height of the ink. The factor stays below 2, as the
    // ink of one line need not be as tall as the step between lines.
    EXPECT_GT(wrapped.maxY - wrapped.minY, 1.6 * (one.maxY - one.minY));
    EXPECT_LT(wrapped.maxX, 80);
    // Without wrapping the text stays on one line and runs out of the box on the right, so the
    // rect alone does not clip it.
    EXPECT_EQ(unwrapped.maxY, one.maxY);
    EXPECT_GT(unwrapped.maxX, 80);
    EXPECT_EQ(broken.maxY, wrapped.maxY);
    // The space at the break draws nothing, so wrapping there and breaking by a newline must leave
    // the same ink.
    EXPECT_EQ(broken.count, wrapped.count);
}

TEST(SoftwareRendererText, FallsBackToTheDefaultFontAndClips) {
    using engine::TextAlign;
    DrawCommand named = Label("Vote", {0, 0, 300, 200}, TextAlign::MiddleCenter);
    named.font = "Fonts/NoSuchFont";
    DrawCommand plain = named;
    plain.font.clear();
    // A font name that cannot be found must give the same ink as an empty name.
    EXPECT_EQ(RenderLabel(named).count, RenderLabel(plain).count);
    DrawCommand clipped = plain;
    clipped.clipped = true;
    // The label is centred at x 150, so this clip cuts through the middle of the word.
    clipped.clip = {0, 0, 150, 200};
    Ink half = RenderLabel(clipped);
    // Needed beside the limit on maxX, which would also hold for a label that drew nothing.
    EXPECT_GT(half.count, 0);
    EXPECT_LT(half.maxX, 150);
}

TEST(SoftwareRendererText, DrawsWhatTheDefaultFontLacksFromTheFallbackAndNoBoxForTheRest) {
    using engine::TextAlign;
    const PixelRect box{0, 0, 300, 200};
    // Chinese and Japanese come from the fallback font: real glyphs, which differ, not boxes.
    const int li = RenderLabel(Label("\u674E", box, TextAlign::MiddleCenter)).count;
    const int mountain = RenderLabel(Label("\u5C71", box, TextAlign::MiddleCenter)).count;
    EXPECT_GT(li, 20);
    EXPECT_GT(mountain, 10);
    // Two missing-glyph boxes would look the same and give equal counts.
    EXPECT_NE(li, mountain);
    EXPECT_GT(RenderLabel(Label("\u3055\u304F\u3089", box, TextAlign::MiddleCenter)).count, 30);
    // A character no font has draws nothing and takes no room: the label looks as without it.
    for (const char* missing : {"\U000E0100", "\U000F0001", "\U0001FAE0"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(RenderLabel(Label(missing, box, TextAlign::MiddleCenter)).count, 0);
        // Upper left alignment keeps the start of the word in place, so a box drawn after it would
        // show as more ink and a larger maxX.
        const Ink with = RenderLabel(Label(std::string("Mia") + missing, box, TextAlign::UpperLeft));
        const Ink without = RenderLabel(Label("Mia", box, TextAlign::UpperLeft));
        EXPECT_EQ(with.count, without.count);
        EXPECT_EQ(with.maxX, without.maxX);
    }
}

TEST(PngWriter, EncodesDeterministicallyAndRoundTrips) {
    DrawList list = Canvas(5, 3, {0, 0, 0, 0});
    // Together the two rects leave three kinds of pixel in a row: opaque red, half-clear blue and,
    // in column 4, empty.
    list.commands.push_back(Rect({0, 0, 2, 3}, {1, 0, 0, 1}));
    list.commands.push_back(Rect({2, 0, 2, 3}, {0, 0, 1, 0.5f}));
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    std::vector<uint8_t> first = software::EncodePng(fb);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, software::EncodePng(fb));
    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file holds, so the loop below can step by 4 bytes.
    uint8_t* decoded = stbi_load_from_memory(first.data(), static_cast<int>(first.size()), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = decoded + (y * 5 + x) * 4;
            // Compared exactly, as PNG is lossless and stores straight alpha, the form that Pixel
            // returns.
            EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), fb.Pixel(x, y));
        }
    stbi_image_free(decoded);
    // Half blue over nothing keeps its full colour, with alpha 0.5 * 255 rounded to 128.
    EXPECT_EQ(fb.Pixel(3, 1), (Rgba{0, 0, 255, 128}));
    EXPECT_EQ(fb.Pixel(4, 1), (Rgba{0, 0, 0, 0}));

    std::string error;
    // The write must fail by returning false, and the error must name the path so that the user
    // can tell which file it was.
    EXPECT_FALSE(software::WritePng("/nonexistent-dir/shot.png", fb, error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST(Framebuffer, AStraightSpanIsThatStretchOfTheStraightRow) {
    // Opaque runs longer than the span's groups of eight, then see-through and empty pixels.
    DrawList list = Canvas(24, 2, {0, 0, 0, 0});
    // Covers columns 1 to 13. The span read below starts at column 2, so it meets 12 opaque
    // pixels, one group of eight and four left over, before the clear pixel at 14.
    list.commands.push_back(Rect({1, 0, 13, 2}, {1, 0.5f, 0, 1}));
    list.commands.push_back(Rect({15, 0, 2, 2}, {0, 0, 1, 0.5f}));
    Framebuffer fb;
    SoftwareRenderer().Render(list, fb);
    std::vector<uint8_t> row(24 * 4), span(20 * 4);
    fb.StraightRow(1, row.data());
    // Columns 2 to 21 of row 1: 20 pixels of 4 bytes, which are bytes 8 to 87 of the full row.
    fb.StraightSpan(1, 2, 22, span.data());
    EXPECT_EQ(span, std::vector<uint8_t>(row.begin() + 8, row.begin() + 88));
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ((Rgba{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]}), fb.Pixel(x, 1)) << "pixel " << x;
    EXPECT_EQ(fb.Pixel(15, 1), (Rgba{0, 0, 255, 128}));
}

}  // namespace

namespace {

// A busy scene: translucent, turned, tinted, flipped and clipped pictures at odd sizes.
TEST(SoftwareRenderer, VectorAndPlainLoopsGiveTheSamePixels) {
    // Alpha mixes the three kinds a loop may treat apart: 0 for every fifth texel, 255 for other
    // multiples of 3, and varied values for the rest. Texel 5 gets 0, texel 3 gets 255 and texel 7
    // gets 7 * 31 = 217.
    std::vector<Rgba> texels;
    for (int i = 0; i < 37 * 23; ++i)
        texels.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 29),
                          static_cast<uint8_t>(i % 5 == 0 ? 0 : i % 3 == 0 ? 255 : (i * 31) & 255)});
    auto picture = MakePicture(37, 23, texels);
    // The width is odd, so a full row cannot be split into whole groups of 4 or 8 pixels, and the
    // leftover pixels are tested too.
    DrawList list = Canvas(211, 157, {0.3f, 0.6f, 0.9f, 1});
    for (int i = 0; i < 40; ++i) {
        // The first picture starts above and left of the canvas and the last one starts at x
        // 225.7, past the right edge, so drawing is also cut off by the frame itself.
        DrawCommand c = PictureAt(picture, {-20.0f + i * 6.3f, -10.0f + i * 4.1f, 13.0f + i * 3.7f, 9.0f + i * 2.9f});
        // The remainders used here and below differ, so turns, flips, tints, source rects and
        // clips meet in many combinations. Picture 17, for one, is turned, flipped both ways and
        // tinted.
        c.rotation = i % 3 == 0 ? 0.0f : i * 23.5f;
        c.flipX = i % 4 == 1;
        c.flipY = i % 5 == 2;
        if (i % 2) c.color = {0.9f, 0.5f, 0.7f, 0.8f};
        // Multiples of 6 are also multiples of 3, so these pictures are unturned. The source
        // starts and ends between texels.
        if (i % 6 == 0) c.source = {3.5f, 2, 20, 1.5f};
        if (i % 7 == 0) {
            c.clipped = true;
            c.clip = {30, 20, 120, 90};
        }
        list.commands.push_back(c);
    }
    // One label opaque at y 90 and one see-through at y 70. Their boxes overlap.
    for (float alpha : {1.0f, 0.6f}) {
        DrawCommand label = Label("Wardrobe 42", {5, 40 + alpha * 50, 200, 60}, engine::TextAlign::MiddleCenter);
        label.color = {0.8f, 0.1f, 0.4f, alpha};
        list.commands.push_back(label);
    }
    Framebuffer plain;
    SoftwareRenderer slow;
    slow.SetVectorized(false);
    slow.Render(list, plain);
    // The 256-bit loops where the processor has them, and the 128-bit ones everywhere.
    for (software::VectorPath path : {software::VectorPath::Wide, software::VectorPath::Narrow}) {
        // This is not a setting of one renderer, so it has to be made before the drawing it is
        // meant for.
        software::LimitVectorPath(path);
        Framebuffer vector;
        SoftwareRenderer fast;
        fast.Render(list, vector);
        int differing = 0;
        // Whole packed pixels are compared without tolerance, so a rounding difference of one step
        // in one channel fails the test.
        for (int y = 0; y < vector.height(); ++y)
            for (int x = 0; x < vector.width(); ++x) differing += vector.Row(y)[x] != plain.Row(y)[x];
        EXPECT_EQ(differing, 0) << "path " << static_cast<int>(path);
    }
    // The loop ends on Narrow. Without this line, tests run later in the same process would stay
    // on that path.
    software::LimitVectorPath(software::VectorPath::Wide);
}

// Layers swaying like a character's over a scaled background: leaving out what opaque turned
// layers drawn later cover gives the pixels of drawing everything, on one thread or in bands,
// redrawing the whole frame or what changed, and when a layer keeps its angle (its turned copy).
TEST(SoftwareRenderer, LeavingOutWhatLaterLayersCoverChangesNoPixel) {
    auto layer = [](int w, int h, int seed) {
        std::vector<Rgba> texels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Ragged sides, so that the covered stretch differs from row to row. For w 30 and
                // seed 1, row 3 is filled where x > 6 + 3 and x < 30 - 3 - 3, which is x 10 to 23.
                const bool inside = x > w / 5 + (y * seed) % 4 && x < w - 3 - y % 5 && y > 2 && y < h - 2;
                // Scattered half-clear texels inside the opaque part. What lies below them shows
                // through and must not be left out.
                const uint8_t alpha = !inside ? 0 : (x * y + seed) % 11 == 0 ? 120 : 255;
                texels.push_back({static_cast<uint8_t>(x * 9 + seed), static_cast<uint8_t>(y * 7), 90, alpha});
            }
        return MakePicture(w, h, texels);
    };
    std::vector<Rgba> ground;
    for (int i = 0; i < 16 * 24; ++i)
        ground.push_back({static_cast<uint8_t>(i * 3), 200, static_cast<uint8_t>(i), 255});
    auto background = MakePicture(16, 24, ground);
    std::vector<std::shared_ptr<const engine::Picture>> layers;
    for (int i = 0; i < 5; ++i) layers.push_back(layer(30 + 3 * i, 60 - 4 * i, i + 1));
    auto frame = [&](float degrees) {
        DrawList list = Canvas(140, 200, {0.1f, 0.2f, 0.3f, 1});
        list.commands.push_back(PictureAt(background, {0, 0, 140, 200}));
        for (int i = 0; i < 5; ++i) {
            DrawCommand c = PictureAt(layers[i], {30.0f + i * 4, 40.0f + i * 9, 70.0f + i * 3, 120.0f - i * 8});
            // Neighbouring layers turn opposite ways: at 1.5 degrees the odd ones turn by 1.5 and
            // the even ones by -0.9.
            c.rotation = degrees * (i % 2 ? 1.0f : -0.6f);
            c.pivot = {0.5f, 1.0f};
            // The tint changes colour but not alpha, so this layer's opaque texels stay opaque.
            if (i == 2) c.color = {1, 0.8f, 0.9f, 1};
            // Outside its clip this layer covers nothing, so the layers below must still be drawn
            // there.
            if (i == 3) c.clipped = true, c.clip = {0, 60, 140, 80};
            list.commands.push_back(c);
        }
        return list;
    };
    SoftwareRenderer everything, skipping, banded, changes;
    // The reference: it draws every layer in full, and the other three renderers are compared with
    // it.
    everything.SetSkipCovered(false);
    banded.SetThreads(3);
    // Declared outside the loop because RenderChanges builds on the frame that its target already
    // holds.
    Framebuffer all, skipped, bands, changed;
    // 1.5 comes three times in a row, so that copies kept for an unchanged angle are used. The
    // other values make the angle change from one frame to the next.
    for (float degrees : {0.0f, 1.5f, 1.5f, 1.5f, -2.2f, 3.0f, 7.5f}) {
        const DrawList list = frame(degrees);
        everything.Render(list, all);
        skipping.Render(list, skipped);
        banded.Render(list, bands);
        changes.RenderChanges(list, changed);
        for (const Framebuffer* fb : {&skipped, &bands, &changed}) {
            int differing = 0;
            for (int y = 0; y < all.height(); ++y)
                for (int x = 0; x < all.width(); ++x) differing += fb->Row(y)[x] != all.Row(y)[x];
            EXPECT_EQ(differing, 0) << degrees << " degrees";
        }
    }
}

// Later frames reuse what earlier ones sampled; they must look exactly like a first frame.
TEST(SoftwareRenderer, FramesThatReuseEarlierSamplingLookTheSameAsAFirstFrame) {
    std::vector<Rgba> texels;
    // Every fourth texel is partly clear, so reused samples are blended and not just copied.
    for (int i = 0; i < 16 * 12; ++i)
        texels.push_back({static_cast<uint8_t>(i * 5), 90, static_cast<uint8_t>(i * 11), static_cast<uint8_t>(i % 4 ? 255 : 100)});
    auto picture = MakePicture(16, 12, texels);
    // The shift moves only the odd pictures, which are also the turned ones. The even ones stay
    // upright and in place.
    auto frame = [&](float tintAlpha, float shift) {
        DrawList list = Canvas(120, 90, {1, 1, 1, 1});
        for (int i = 0; i < 6; ++i) {
            DrawCommand c = PictureAt(picture, {10.0f + i * 15 + (i % 2 ? shift : 0), 8.0f + i * 9, 27.5f, 19});
            c.rotation = i % 2 ? 33.0f * i : 0.0f;
            c.color = {1, 0.7f, 1, tintAlpha};
            list.commands.push_back(c);
        }
        return list;
    };
    SoftwareRenderer kept;
    // Repeated frames give the renderer something to reuse. Then only the tint's alpha changes,
    // and then only the position, by a quarter pixel, where samples taken for the old position
    // would no longer fit.
    for (auto [alpha, shift] : {std::pair{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.25f}, {0.5f, 0.25f}}) {
        Framebuffer reused, fresh;
        kept.Render(frame(alpha, shift), reused);
        // A renderer made for this one frame has nothing kept from earlier ones. The picture
        // object is shared by both, so the kept renderer does meet the same picture again.
        SoftwareRenderer().Render(frame(alpha, shift), fresh);
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x) differing += reused.Row(y)[x] != fresh.Row(y)[x];
        EXPECT_EQ(differing, 0) << "alpha " << alpha << " shift " << shift;
    }
}

}  // namespace
