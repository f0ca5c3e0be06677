/*
 * Checks that cutting the transparent margins off a picture changes how much is stored but not how
 * it is drawn. Blotch() makes a picture with a known block; the first test compares the stored
 * rectangle and its pixels with the original. The drawing tests send the whole, the trimmed and
 * the decoded form through the same commands from EveryKindOfDraw(), render them with Draw() and
 * compare the framebuffers pixel by pixel. Positions and source rects stay in coordinates of the
 * whole picture throughout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/software/SoftwareRenderer.h"
#include "engine/core/Log.h"
#include "engine/resources/Picture.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::Picture;
using software::Framebuffer;
using software::SoftwareRenderer;

// A w x h picture, clear except for the block [x0, x1) x [y0, y1) of varied colours and
// alphas (some clear pixels inside it too).
Picture Blotch(int w, int h, int x0, int y0, int x1, int y1) {
    Picture p;
    p.path = "blotch";
    p.width = w, p.height = h;
    p.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            int i = x * 31 + y * 17;
            px[0] = static_cast<uint8_t>(i * 7), px[1] = static_cast<uint8_t>(200 - x * 3), px[2] = static_cast<uint8_t>(y * 9);
            // Inside the block, alpha is 0 where x + y divides by 7, else 255 where it divides by
            // 3, else 60 to 187. At (10, 8) the sum is 18, which gives 255; at (10, 11) it is 21,
            // which divides by both, and the first test wins with 0.
            px[3] = static_cast<uint8_t>((x + y) % 7 == 0 ? 0 : (x + y) % 3 == 0 ? 255 : 60 + (i & 127));
        }
    return p;
}

// Takes the picture by value, so the caller's original stays whole; a minimum saving of 0 lets
// even a small gain count.
std::shared_ptr<const Picture> Trimmed(Picture p) {
    engine::TrimTransparentMargins(p, 0);
    return std::make_shared<const Picture>(std::move(p));
}

// The rectangle of the whole picture whose pixels are kept: x and y are its offset, w and h its
// size.
struct Stored {
    int x, y, w, h;
    bool operator==(const Stored&) const = default;
};

Stored StoredOf(const Picture& p) { return {p.contentX, p.contentY, p.StoredWidth(), p.StoredHeight()}; }

// The kept rectangle is the content grown by one clear pixel on each side that has room. A block
// of x 10 to 24 and y 8 to 19 becomes offset (9, 7) and size 17 x 14. At the top-left corner there
// is nothing to add on the left or above, so a 5 x 4 block grows only to 6 x 5.
TEST(TrimTransparentMargins, KeepsTheContentWithAClearBorderWherePossible) {
    struct Case {
        const char* what;
        Picture picture;
        double minimumSaving;
        Stored expected;
    } cases[] = {
        {"margins on every side", Blotch(40, 30, 10, 8, 25, 20), 0, {9, 7, 17, 14}},
        {"content on the top-left edge", Blotch(40, 30, 0, 0, 5, 4), 0, {0, 0, 6, 5}},
        {"content on the bottom-right edge", Blotch(40, 30, 30, 20, 40, 30), 0, {29, 19, 11, 11}},
        {"nothing visible", Blotch(40, 30, 0, 0, 0, 0), 0, {0, 0, 0, 0}},
        {"too little to gain", Blotch(40, 30, 1, 1, 39, 29), 0.2, {0, 0, 40, 30}},
    };
    for (Case& c : cases) {
        // An untouched copy of the pixels to compare with, since trimming rewrites the array in
        // place.
        const std::vector<uint8_t> whole = c.picture.rgba;
        Picture p = c.picture;
        engine::TrimTransparentMargins(p, c.minimumSaving);
        EXPECT_EQ(StoredOf(p), c.expected) << c.what;
        // Trimming must leave the nominal size alone, as callers place and scale the picture by
        // it.
        EXPECT_EQ(p.width, 40) << c.what;
        EXPECT_EQ(p.height, 30) << c.what;
        // This stops the test on a mismatch because the loop below indexes the array by the stored
        // size. With nothing visible the size is 0 and the loop does not run.
        ASSERT_EQ(p.rgba.size(), static_cast<size_t>(p.StoredWidth()) * p.StoredHeight() * 4) << c.what;
        // Every stored pixel is the whole picture's pixel at the same place.
        for (int y = 0; y < p.StoredHeight(); ++y)
            for (int x = 0; x < p.StoredWidth(); ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(p.rgba[(static_cast<size_t>(y) * p.StoredWidth() + x) * 4 + k],
                              whole[(static_cast<size_t>(y + p.contentY) * 40 + x + p.contentX) * 4 + k])
                        << c.what << " at " << x << "," << y;
    }
}

DrawCommand PictureCommand(std::shared_ptr<const Picture> picture, engine::PixelRect dest) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = std::move(picture);
    c.dest = dest;
    return c;
}

// Every way a picture is drawn: at its own size, scaled up and down, flipped, turned, tinted,
// clipped, through source rects (the nine pieces of a sliced image and the cut of a filled one).
std::vector<DrawCommand> EveryKindOfDraw(const std::shared_ptr<const Picture>& picture) {
    std::vector<DrawCommand> draws;
    // The change is applied after the destination is set and before the command is stored, so each
    // draw starts from fresh defaults and differs only in what its lambda sets.
    auto add = [&](engine::PixelRect dest, auto&& change) {
        DrawCommand c = PictureCommand(picture, dest);
        change(c);
        draws.push_back(c);
    };
    auto none = [](DrawCommand&) {};
    add({5, 4, 40, 30}, none);
    add({3.25f, 50.5f, 97, 71}, none);
    add({120, 7, 23.5f, 17}, none);
    add({60, 10, 40, 30}, [](DrawCommand& c) { c.flipX = true; });
    add({110, 40, 61, 44}, [](DrawCommand& c) { c.flipY = true, c.flipX = true; });
    add({20, 90, 55, 41}, [](DrawCommand& c) { c.rotation = 33; });
    add({100, 100, 40, 30}, [](DrawCommand& c) { c.rotation = 200, c.flipX = true, c.pivot = {0.2f, 0.7f}; });
    add({15, 30, 80, 60}, [](DrawCommand& c) { c.color = {1, 0.6f, 0.8f, 0.7f}; });
    add({0, 0, 170, 130}, [](DrawCommand& c) {
        c.clipped = true;
        c.clip = {30.5f, 20, 60, 45};
    });
    // A sliced image: corners of 12 x 9 source pixels kept, the middle stretched.
    const float sx[] = {0, 12, 28, 40}, sy[] = {0, 9, 21, 30};
    const float dx[] = {60, 72, 150, 162}, dy[] = {70, 79, 120, 129};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            add({dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, [&](DrawCommand& c) {
                c.source = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            });
    // A filled image cut at 45 % across, and a source rect ending in the margin.
    add({10, 110, 36, 40}, [](DrawCommand& c) { c.source = {0, 0, 18, 30}; });
    // This rect runs from x 24.5 to 40 and y 15 to 30. For content that ends at x = 25, it covers
    // half a column of content and otherwise only margin, which a trimmed picture no longer
    // stores.
    add({140, 0, 30, 25}, [](DrawCommand& c) { c.source = {24.5f, 15, 15.5f, 15}; });
    return draws;
}

std::vector<uint32_t> Draw(const std::vector<DrawCommand>& draws, bool bilinear, bool vectorized) {
    DrawList list;
    list.width = 180, list.height = 150;
    // An opaque background that is not black makes a wrong alpha or a stray clear pixel show up in
    // the result.
    list.clearColor = {0.2f, 0.5f, 0.4f, 1};
    list.commands = draws;
    // A new renderer for each call keeps textures of one picture form from being reused for
    // another.
    SoftwareRenderer renderer;
    renderer.SetSampling(bilinear ? software::Sampling::Bilinear : software::Sampling::Nearest);
    renderer.SetVectorized(vectorized);
    Framebuffer fb;
    renderer.Render(list, fb);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < fb.height(); ++y) pixels.insert(pixels.end(), fb.Row(y), fb.Row(y) + fb.width());
    return pixels;
}

TEST(TrimmedPicture, DrawsExactlyLikeTheWholePicture) {
    struct Case {
        const char* what;
        Picture picture;
    } cases[] = {
        {"margins on every side", Blotch(40, 30, 10, 8, 25, 20)},
        {"content on two edges", Blotch(40, 30, 28, 0, 40, 13)},
        {"a single visible pixel", Blotch(40, 30, 17, 11, 18, 12)},
    };
    for (const Case& c : cases) {
        auto whole = std::make_shared<const Picture>(c.picture);
        // Trimmed by hand (straight pixels, copied by the renderer) and as decoded (premultiplied, shared).
        auto trimmed = Trimmed(c.picture);
        auto decoded = std::make_shared<const Picture>(
            engine::MakeDecodedPicture("decoded", c.picture.width, c.picture.height, c.picture.rgba.data(), 0));
        // Without this check the test could compare the whole picture with itself and pass without
        // proving anything.
        ASSERT_TRUE(trimmed->Trimmed()) << c.what;
        EXPECT_EQ(StoredOf(*decoded), StoredOf(*trimmed)) << c.what;
        for (bool bilinear : {true, false})
            for (bool vectorized : {true, false}) {
                // The reference is drawn with the same sampling and the same code path as the
                // pictures compared with it. The test therefore demands exact equality within each
                // setting and says nothing about equality between settings.
                std::vector<uint32_t> expected = Draw(EveryKindOfDraw(whole), bilinear, vectorized);
                for (const auto& picture : {trimmed, decoded}) {
                    std::vector<uint32_t> drawn = Draw(EveryKindOfDraw(picture), bilinear, vectorized);
                    // Counting first gives one message for each combination instead of up to
                    // 27000, one for each pixel of the 180 x 150 target.
                    int differing = 0;
                    for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != drawn[i];
                    EXPECT_EQ(differing, 0) << c.what << ", " << picture->path << (bilinear ? ", bilinear" : ", nearest")
                                            << (vectorized ? ", vectorised" : ", plain");
                }
            }
    }
}

TEST(TrimmedPicture, AFullyClearPictureDrawsNothingAndIsNoError) {
    engine::Log::Clear();
    Picture blank = Blotch(40, 30, 0, 0, 0, 0);
    auto decoded = std::make_shared<const Picture>(engine::MakeDecodedPicture("blank", 40, 30, blank.rgba.data()));
    // Both forms must really store nothing here, otherwise the draws below would not reach the
    // case of a picture without pixels.
    ASSERT_EQ(decoded->StoredWidth(), 0);
    ASSERT_TRUE(decoded->premultiplied.empty());
    auto clear = Trimmed(blank);
    ASSERT_EQ(clear->StoredWidth(), 0);
    // An empty command list leaves just the clear colour, which is what drawing a fully clear
    // picture must also leave.
    std::vector<uint32_t> background = Draw({}, true, true);
    EXPECT_EQ(Draw(EveryKindOfDraw(clear), true, true), background);
    EXPECT_EQ(Draw(EveryKindOfDraw(clear), false, false), background);
    EXPECT_EQ(Draw(EveryKindOfDraw(decoded), true, true), background);
    // The log was emptied at the start, so a message about a picture could only come from these
    // draws.
    EXPECT_FALSE(engine::Log::Contains("picture"));
}

}  // namespace
