// Layers drawn one on another in one place are laid once and drawn as one picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/software/PictureStacks.h"
#include "backends/software/SoftwareRenderer.h"
#include "backends/software/TextureCache.h"
#include "engine/resources/Picture.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using software::Framebuffer;
using software::PictureStacks;
using software::PixelBox;
using software::SoftwareRenderer;
using software::TextureCache;

/// A clear 64 x 128 layer with one block of colour, opaque or soft, where `seed` puts it.
std::shared_ptr<const engine::Picture> Layer(int seed, bool soft = false) {
    auto p = std::make_shared<engine::Picture>();
    p->path = "layer " + std::to_string(seed);
    p->width = 64, p->height = 128;
    p->rgba.assign(64 * 128 * 4, 0);
    // With seeds from 0 up, the 24 x 40 block stays inside the layer: x0 is at most 31 and y0 at
    // most 69. Seed 4 gives x0 = 8 + 20 = 28 and y0 = 10 + 68 % 60 = 18.
    const int x0 = 8 + seed * 5 % 24, y0 = 10 + seed * 17 % 60;
    for (int y = y0; y < y0 + 40; ++y)
        for (int x = x0; x < x0 + 24; ++x) {
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * 64 + x) * 4];
            // The cast wraps for larger seeds: seed 10 gives 400, stored as 144.
            px[0] = static_cast<uint8_t>(40 * seed), px[1] = static_cast<uint8_t>(x * 3),
            px[2] = static_cast<uint8_t>(y);
            // Soft alpha runs from 60 to 179, so a soft block has no opaque and no empty pixel.
            px[3] = soft ? static_cast<uint8_t>(60 + (x + y) % 120) : 255;
        }
    return p;
}

DrawCommand Placed(std::shared_ptr<const engine::Picture> picture, float x, float rotation = 0) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = std::move(picture);
    // Twice the layer's own size, so the picture is scaled when drawn, and it ends at y 276,
    // inside the 320 rows of ListOf.
    c.dest = {x, 20, 128, 256};
    c.rotation = rotation;
    return c;
}

DrawList ListOf(std::vector<DrawCommand> commands) {
    DrawList list;
    list.width = 400, list.height = 320;
    list.commands = std::move(commands);
    return list;
}

std::vector<uint32_t> FramePixels(const Framebuffer& fb) {
    std::vector<uint32_t> out;
    // Copied row by row, so nothing is assumed about how one row follows another in memory.
    for (int y = 0; y < fb.height(); ++y) out.insert(out.end(), fb.Row(y), fb.Row(y) + fb.width());
    return out;
}

struct StackCase {
    const char* name;
    std::vector<DrawCommand> commands;
    size_t drawn;  // commands left once stacked
};

std::vector<StackCase> StackCases() {
    auto a = Layer(1), b = Layer(2), c = Layer(3), d = Layer(4);
    DrawCommand tinted = Placed(c, 10);
    tinted.color = {1, 0.5f, 0.5f, 1};
    DrawCommand clipped = Placed(c, 10);
    clipped.clipped = true, clipped.clip = {0, 0, 200, 200};
    DrawCommand mirrored = Placed(c, 10);
    mirrored.flipX = true;
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text, text.text = "Hi";
    DrawCommand rect;
    rect.kind = DrawCommand::Kind::Rect;
    // Starts at x 300, right of a layer placed at 10, which ends at 138.
    rect.dest = {300, 250, 40, 40};
    // Layers at 10 and 220 do not touch (10 + 128 = 138), so taking turns still leaves one stack
    // for each place. Layers at 10 and 12 overlap, so joining the two at 10 would change what lies
    // on top, and four commands remain. Equal angles stack and a different one does not: 3, 3, 4
    // leaves two.
    return {
        {"OneRun", {Placed(a, 10), Placed(b, 10), Placed(c, 10), Placed(d, 10)}, 1},
        {"TwoCharactersApartTakingTurns", {Placed(a, 10), Placed(b, 220), Placed(c, 10), Placed(d, 220)}, 2},
        {"TwoCharactersOverlappingTakingTurns", {Placed(a, 10), Placed(a, 12), Placed(a, 10), Placed(a, 12)}, 4},
        {"PastSomethingElsewhere", {Placed(a, 10), rect, Placed(b, 10)}, 2},
        {"NotPastTextThatMayReachAnywhere", {Placed(a, 10), text, Placed(b, 10)}, 3},
        {"TintedClippedOrMirroredStandAlone", {Placed(a, 10), tinted, clipped, mirrored}, 4},
        {"TurnedAlike", {Placed(a, 10, 3), Placed(b, 10, 3), Placed(c, 10, 4)}, 2},
    };
}

class Stacking : public testing::TestWithParam<StackCase> {};

TEST_P(Stacking, LeavesOneCommandPerStack) {
    const StackCase& stackCase = GetParam();
    const DrawList list = ListOf(stackCase.commands);
    PictureStacks stacks;
    TextureCache textures;
    // The result is a reference that may point at the list passed in, so the list has to outlive
    // its use.
    const DrawList& drawn = stacks.Flatten(list, textures);
    EXPECT_EQ(drawn.commands.size(), stackCase.drawn);
    // Comparing addresses shows that no copy of the list was made.
    if (stackCase.drawn == list.commands.size()) {
        EXPECT_EQ(&drawn, &list) << "nothing stacks: the list itself";
    }
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, Stacking, testing::ValuesIn(StackCases()),
                         [](const testing::TestParamInfo<StackCase>& info) { return info.param.name; });

TEST(PictureStacks, AStackIsLaidOnceWhileItsLayersStayTheSame) {
    DrawList list = ListOf({Placed(Layer(1), 10), Placed(Layer(2, true), 10), Placed(Layer(3), 10)});
    SoftwareRenderer renderer;
    Framebuffer target;
    renderer.RenderChanges(list, target);
    // All three layers turn together, so they still form one stack. The frame changes each time,
    // yet the laid picture can be reused.
    for (float degrees : {0.5f, 1.0f, 1.5f}) {
        for (DrawCommand& c : list.commands) c.rotation = degrees;
        EXPECT_FALSE(renderer.RenderChanges(list, target).empty());
    }
    EXPECT_TRUE(renderer.RenderChanges(list, target).empty()) << "an unchanged stack is an unchanged frame";
    EXPECT_EQ(renderer.stacks().laidCount(), 1u);
    // Same place and angle but another picture object, so the laid picture no longer matches its
    // layers.
    list.commands[1].picture = Layer(5, true);
    renderer.RenderChanges(list, target);
    EXPECT_EQ(renderer.stacks().laidCount(), 2u) << "a new layer lays the stack again";
}

TEST(PictureStacks, PastTheBudgetOnlyStacksOfTheLastFrameAreKept) {
    PictureStacks stacks;
    // With a budget of zero, any laid stack is already past it.
    stacks.SetBudget(0);
    TextureCache textures;
    std::vector<DrawList> lists;
    // The two seeds differ from list to list, so there are three distinct stacks. The lists hold
    // on to their pictures until the end of the test.
    for (int i = 0; i < 3; ++i) lists.push_back(ListOf({Placed(Layer(i), 10), Placed(Layer(i + 10), 10)}));
    for (const DrawList& list : lists) stacks.Flatten(list, textures);
    EXPECT_LE(stacks.size(), 2u);
    // Three calls laid three stacks. The count staying at 3 after this fourth call means the stack
    // of lists[2] was found again.
    stacks.Flatten(lists[2], textures);
    EXPECT_EQ(stacks.laidCount(), 3u) << "the last frame's stack is still laid";
}

// Laid at the layers' own size and then filtered, a stack differs from its layers drawn one by
// one only where a soft layer's edge lies over another layer: copied at its own size on whole
// pixels not at all (but for rounding), filtered in a few pixels, by little.
TEST(PictureStacks, DrawsWhatItsLayersDrawnOneByOneWouldButForSoftEdges) {
    // The limits for one placement: the share of pixels that may differ by more than rounding, and
    // the largest difference allowed in a channel.
    struct Placement {
        float x, scale, rotation;
        double differingShare;
        int worst;
    };
    for (const Placement placement :
         {Placement{40, 1, 0, 0, 1}, Placement{40.3f, 0.5f, 0, 0.002, 16}, Placement{40.3f, 2.3f, 7.5f, 0.002, 16}}) {
        std::vector<DrawCommand> commands;
        for (int i = 0; i < 6; ++i) {
            // Odd layers are soft, so soft edges fall over opaque blocks and the other way round.
            // The x given here is replaced with the whole dest below.
            DrawCommand c = Placed(Layer(i, i % 2 == 1), 0, placement.rotation);
            c.dest = {placement.x, 12, 64 * placement.scale, 128 * placement.scale};
            commands.push_back(c);
        }
        DrawList list = ListOf(commands);
        list.clearColor = {0.3f, 0.6f, 0.9f, 1};
        SoftwareRenderer stacked, oneByOne;
        oneByOne.SetStackPictures(false);
        Framebuffer a, b;
        stacked.Render(list, a);
        oneByOne.Render(list, b);
        const std::vector<uint32_t> pa = FramePixels(a), pb = FramePixels(b);
        int differing = 0, worst = 0;
        for (size_t i = 0; i < pa.size(); ++i) {
            int most = 0;
            // Takes the four 8-bit channels out of the packed pixel one by one and keeps the
            // largest difference.
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(
                    most, std::abs(static_cast<int>(pa[i] >> shift & 255) - static_cast<int>(pb[i] >> shift & 255)));
            // A difference of 1 counts as rounding, but it still enters the worst value.
            differing += most > 1;
            worst = std::max(worst, most);
        }
        // The frame has 400 * 320 = 128000 pixels, so a share of 0.002 allows 256 of them to
        // differ, and a share of 0 allows none.
        EXPECT_LE(differing, placement.differingShare * static_cast<double>(pa.size())) << "scale " << placement.scale;
        EXPECT_LE(worst, placement.worst) << "scale " << placement.scale;
    }
}

}  // namespace
