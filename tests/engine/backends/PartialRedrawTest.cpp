// Drawing only what changed, or in bands on threads, must give the pixels of one full redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backends/software/DamageRegion.h"
#include "backends/software/RenderPool.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/resources/Picture.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using software::Framebuffer;
using software::PixelBox;
using software::SoftwareRenderer;

/// Noise with a clear border and soft alpha inside, or fully opaque.
std::shared_ptr<const engine::Picture> Noise(int w, int h, bool opaque, unsigned seed) {
    // A fixed seed gives the same picture on each run, so a failing frame can be reproduced.
    std::mt19937 random(seed);
    auto p = std::make_shared<engine::Picture>();
    p->path = "noise";
    p->width = w, p->height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The clear border is 2 pixels wide on each side, and an opaque picture has none.
            bool border = !opaque && (x < 2 || y < 2 || x >= w - 2 || y >= h - 2);
            // Inside the border about half the pixels are fully opaque and the rest take a random
            // alpha from 0 to 255, so both solid and blended drawing get exercised.
            uint8_t alpha = opaque ? 255 : border ? 0 : static_cast<uint8_t>(random() % 2 ? 255 : random() % 256);
            // Elements of a braced list are evaluated left to right, so the random bytes land in
            // the same channels each time. Colour is random even where alpha is 0.
            p->rgba.insert(p->rgba.end(), {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                           static_cast<uint8_t>(random()), alpha});
        }
    return p;
}

// Copies the frame row by row through Row(), taking width() pixels of each, so comparing two
// results does not depend on how rows are laid out in memory.
std::vector<uint32_t> Pixels(const Framebuffer& fb) {
    std::vector<uint32_t> out;
    for (int y = 0; y < fb.height(); ++y) out.insert(out.end(), fb.Row(y), fb.Row(y) + fb.width());
    return out;
}

/// Random frames of every kind of command, and random changes from one frame to the next.
class Scenery {
public:
    explicit Scenery(unsigned seed) : random_(seed) {
        // Gives pictures of 12 x 10, 21 x 17, 30 x 24 and 39 x 31 pixels. The first is opaque and
        // the others have clear borders.
        for (unsigned i = 0; i < 4; ++i) pictures_.push_back(Noise(12 + 9 * i, 10 + 7 * i, i == 0, seed + i));
        list.width = 160, list.height = 240;
        list.clearColor = {0.9f, 0.85f, 0.8f, 1};
        for (int i = 0; i < 24; ++i) list.commands.push_back(Make());
    }

    /// Changes a few commands: moves, recolours, re-textures, reorders, adds and removes.
    void Change() {
        const int changes = 1 + static_cast<int>(random_() % 3);
        for (int c = 0; c < changes; ++c) {
            auto& commands = list.commands;
            // A reference into the vector, which the insert and erase below invalidate. It is
            // taken anew for each change and not used after either of them.
            DrawCommand& pick = commands[random_() % commands.size()];
            switch (random_() % 8) {
                case 0: pick.dest.x += Between(-9, 9), pick.dest.y += Between(-9, 9); break;
                case 1: pick.color = {Between(0, 1), Between(0, 1), Between(0, 1), Between(0.2f, 1)}; break;
                // The command picked may be a Rect or a Text, for which the picture should not
                // matter. The pixels must match the full redraw in that case too.
                case 2: pick.picture = pictures_[random_() % pictures_.size()]; break;
                // Swapping changes the drawing order, which shows where the two commands overlap
                // and blend.
                case 3: std::swap(pick, commands[random_() % commands.size()]); break;
                case 4:
                    // The index is at most size - 1, so a new command goes in before an existing
                    // one and is not put on top of the whole list.
                    commands.insert(commands.begin() + static_cast<long>(random_() % commands.size()), Make());
                    break;
                case 5:
                    // Erasing stops at 4 commands, so the list does not run empty and the modulo
                    // by its size above stays valid.
                    if (commands.size() > 4)
                        commands.erase(commands.begin() + static_cast<long>(random_() % commands.size()));
                    break;
                case 6: pick.text = "Look " + std::to_string(random_() % 1000); break;
                case 7: pick.rotation = Between(-180, 180); break;
            }
        }
    }

    DrawList list;

private:
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

    // Makes a command with all fields filled in whatever its kind, so that a later change of
    // picture or text has something to replace. Of six equal chances, four give a Picture, one a
    // Rect and one a Text.
    DrawCommand Make() {
        DrawCommand c;
        const unsigned kind = random_() % 6;
        c.kind = kind < 4 ? DrawCommand::Kind::Picture : kind == 4 ? DrawCommand::Kind::Rect : DrawCommand::Kind::Text;
        // Positions run past the 160 x 240 frame on purpose: x starts as low as -20 and can end at
        // 150 + 70 = 220, so commands are cut by the frame's edges or miss it entirely.
        c.dest = {Between(-20, 150), Between(-20, 230), Between(6, 70), Between(6, 70)};
        if (random_() % 3 == 0) c.rotation = Between(-180, 180);
        if (random_() % 2 == 0) c.color = {Between(0, 1), Between(0, 1), Between(0, 1), Between(0.3f, 1)};
        c.picture = pictures_[random_() % pictures_.size()];
        // The source can reach 4 + 12 = 16 across and 4 + 10 = 14 down, which is past the edge of
        // the 12 x 10 picture, so reads beyond a picture are covered too.
        if (random_() % 4 == 0) c.source = {Between(0, 4), Between(0, 4), Between(4, 12), Between(4, 10)};
        c.flipX = random_() % 5 == 0;
        c.flipY = random_() % 7 == 0;
        c.text = "Battle " + std::to_string(random_() % 100);
        c.fontSize = Between(10, 30);
        c.wrap = random_() % 2 == 0;
        if (random_() % 4 == 0) {
            c.clipped = true;
            c.clip = {Between(0, 80), Between(0, 120), Between(20, 100), Between(20, 120)};
        }
        return c;
    }

    // The one source of randomness for pictures, commands and changes, so the seed decides the
    // whole sequence. An extra draw anywhere shifts everything after it.
    std::mt19937 random_;
    std::vector<std::shared_ptr<const engine::Picture>> pictures_;
};

// One combination to test. The thread count applies to the partially redrawing renderer alone,
// while sampling and vectorizing are set on both renderers.
struct RedrawSetup {
    int threads;
    bool bilinear;
    bool vectorized;
};

class PartialRedraw : public testing::TestWithParam<RedrawSetup> {};

// Runs two renderers over the same changing list. One updates a kept framebuffer through
// RenderChanges, the other draws each frame in full, and the pixels must be equal after every
// frame. An area missed in one frame stays wrong in the kept buffer, so errors are not painted
// over unless something redraws them.
TEST_P(PartialRedraw, RedrawingWhatChangedGivesTheFullRedrawsPixels) {
    const RedrawSetup setup = GetParam();
    Scenery scenery(7 + setup.threads);
    SoftwareRenderer partial, whole;
    partial.SetThreads(setup.threads);
    // Both renderers get the same sampling and code path, since the comparison is exact and should
    // differ only by threads and partial redrawing.
    for (SoftwareRenderer* r : {&partial, &whole}) {
        r->SetSampling(setup.bilinear ? software::Sampling::Bilinear : software::Sampling::Nearest);
        r->SetVectorized(setup.vectorized);
    }
    Framebuffer kept, fresh;
    int redrawnPart = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The kept framebuffer must be the same one from frame to frame, because RenderChanges
        // leaves the pixels outside its boxes as they are.
        const std::vector<PixelBox>& boxes = partial.RenderChanges(scenery.list, kept);
        // The first frame has nothing to build on and is left out. A later frame counts when
        // something was redrawn and the first box is not the full 160 x 240 frame.
        if (frame > 0 && !boxes.empty() && boxes.front() != PixelBox{0, 0, 160, 240}) ++redrawnPart;
        whole.Render(scenery.list, fresh);
        ASSERT_EQ(Pixels(kept), Pixels(fresh)) << "frame " << frame;
        scenery.Change();
    }
    // Guards against a renderer that passes by redrawing everything: of the 59 frames after the
    // first, more than 20 must be partial.
    EXPECT_GT(redrawnPart, 20) << "most changes should redraw only part of the frame";
}

INSTANTIATE_TEST_SUITE_P(Setups, PartialRedraw,
                         testing::Values(RedrawSetup{1, true, true}, RedrawSetup{1, false, true},
                                         RedrawSetup{1, true, false}, RedrawSetup{3, true, true},
                                         RedrawSetup{4, false, false}));

TEST(PartialRedraw, AnUnchangedFrameRedrawsAndChangesNothing) {
    Scenery scenery(3);
    SoftwareRenderer renderer;
    Framebuffer target;
    // The first call has no earlier frame to compare with, so it reports the full frame as one
    // box.
    EXPECT_EQ(renderer.RenderChanges(scenery.list, target), (std::vector<PixelBox>{{0, 0, 160, 240}}));
    const std::vector<uint32_t> before = Pixels(target);
    target.Row(5)[5] ^= 0xFF;      // a pixel that a redraw of it would put back
    DrawList same = scenery.list;  // equal commands in another list
    EXPECT_TRUE(renderer.RenderChanges(same, target).empty());
    // The altered pixel is still there, which shows that the empty result above really meant no
    // drawing.
    EXPECT_NE(Pixels(target), before);
    // After this the same list is drawn again although no command changed, and the altered pixel
    // is restored.
    renderer.InvalidateChanges();
    EXPECT_FALSE(renderer.RenderChanges(same, target).empty());
    EXPECT_EQ(Pixels(target), before);
}

TEST(PartialRedraw, OneCommandMovingRedrawsWhereItWasAndWhereItIs) {
    DrawList list;
    list.width = 200, list.height = 200;
    DrawCommand rect;
    rect.kind = DrawCommand::Kind::Rect;
    rect.color = {1, 0, 0, 1};
    rect.dest = {10, 10, 20, 20};
    list.commands = {rect};
    SoftwareRenderer renderer;
    Framebuffer target;
    renderer.RenderChanges(list, target);
    list.commands[0].dest = {100, 150, 20, 20};
    // The old place spans 10 to 10 + 20 = 30 both ways, the new one 100 to 120 across and 150 to
    // 170 down. The boxes are copied so that they can be sorted, as the test does not rely on
    // their order.
    std::vector<PixelBox> boxes = renderer.RenderChanges(list, target);
    std::sort(boxes.begin(), boxes.end(), [](const PixelBox& a, const PixelBox& b) { return a.y0 < b.y0; });
    EXPECT_EQ(boxes, (std::vector<PixelBox>{{10, 10, 30, 30}, {100, 150, 120, 170}}));
}

TEST(PartialRedraw, BandsOnThreadsGiveOneThreadsPixels) {
    Scenery scenery(11);
    // Shuffles the scene well away from its starting state before the two renderers are compared.
    for (int i = 0; i < 200; ++i) scenery.Change();
    SoftwareRenderer one, many;
    many.SetThreads(5);
    Framebuffer a, b;
    for (int frame = 0; frame < 3; ++frame) {  // the second and third frames reuse kept copies
        one.Render(scenery.list, a);
        many.Render(scenery.list, b);
        ASSERT_EQ(Pixels(a), Pixels(b)) << "frame " << frame;
    }
}

// Equal pictures drawn at the same size and sub-pixel offset share their resampled rows across
// bands, a band making some rows and reading others; moving, standing still, partly redrawn.
TEST(PartialRedraw, PicturesSharingResampledRowsAcrossBandsKeepOneThreadsPixels) {
    const auto picture = Noise(23, 17, false, 3);
    // Builds one frame. The same shift is added to each position, and the positions are otherwise
    // whole numbers, so all 30 copies have the same sub-pixel offset. Copy 3, for instance, lies
    // at 111 % 90 = 21 across and 87 - 5 = 82 down, plus the shift.
    auto frame = [&](float shift) {
        DrawList list;
        list.width = 120, list.height = 200;
        list.clearColor = {0.2f, 0.3f, 0.4f, 1};
        for (int i = 0; i < 30; ++i) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Picture;
            c.picture = picture;
            c.dest = {static_cast<float>((i * 37) % 90) + shift, static_cast<float>((i * 29) % 180) - 5 + shift, 31,
                      26};
            // Flips, tints and clips recur at intervals of 5, 3 and 7, so they fall on different
            // copies and sometimes together, mixing copies that look alike with ones that do not.
            c.flipX = i % 5 == 0;
            if (i % 3 == 0) c.color = {1, 0.6f, 0.9f, 0.8f};
            if (i % 7 == 0) c.clipped = true, c.clip = {0, 40, 120, 90};
            list.commands.push_back(c);
        }
        return list;
    };
    SoftwareRenderer bands, changes;
    bands.SetThreads(5), changes.SetThreads(3);
    Framebuffer banded, changed;
    // Repeated shifts are frames that stand still, where kept work can be reused, and a new shift
    // changes the sub-pixel offset of all copies at once.
    for (float shift : {0.0f, 0.0f, 0.0f, 0.3f, 0.55f, 0.55f, 0.9f, 0.9f}) {
        const DrawList list = frame(shift);
        Framebuffer fresh;
        // A newly made renderer has nothing kept from earlier frames, so its result serves as the
        // reference.
        SoftwareRenderer().Render(list, fresh);
        bands.Render(list, banded);
        changes.RenderChanges(list, changed);
        ASSERT_EQ(Pixels(banded), Pixels(fresh)) << "shift " << shift;
        ASSERT_EQ(Pixels(changed), Pixels(fresh)) << "shift " << shift;
    }
}

// A big picture that is clear but for a blob, turned a little more each frame like a swaying
// character layer: what is redrawn is around the blob, not the whole turned picture, and it
// gives the full redraw's pixels.
TEST(PartialRedraw, ASwayingMostlyClearPictureRedrawsAroundWhatShows) {
    auto picture = std::make_shared<engine::Picture>();
    picture->path = "blob";
    picture->width = 100, picture->height = 200;
    // All bytes start at zero, which is fully clear. The loop below then fills a 20 x 20 block in
    // the middle.
    picture->rgba.assign(static_cast<size_t>(100) * 200 * 4, 0);
    for (int y = 90; y < 110; ++y)
        for (int x = 40; x < 60; ++x) {
            uint8_t* p = &picture->rgba[(static_cast<size_t>(y) * 100 + x) * 4];
            // Every third column gets alpha 140 and the others 255, so the blob has translucent
            // stripes and is not one opaque area.
            p[0] = static_cast<uint8_t>(x * 5), p[1] = 120, p[2] = static_cast<uint8_t>(y), p[3] = x % 3 ? 255 : 140;
        }
    DrawList list;
    list.width = 240, list.height = 320;
    list.clearColor = {0.2f, 0.3f, 0.4f, 1};
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = picture;
    // Scales the picture by 1.2, which puts the blob's centre about 120 pixels from the pivot. A
    // turn of 1.5 degrees then moves it by only about 3 pixels.
    c.dest = {60, 50, 120, 240};
    c.pivot = {0.5f, 1.0f};
    list.commands = {c};
    SoftwareRenderer renderer;
    Framebuffer changed;
    renderer.RenderChanges(list, changed);
    for (float degrees : {0.4f, 0.9f, 1.5f, 1.2f, -0.7f}) {
        list.commands[0].rotation = degrees;
        long long redrawn = 0;
        // The limit is 3200 pixels, room for two boxes of 40 x 40. The blob's old and new places
        // take 2 x 24 x 24 = 1152, while the full picture takes 120 x 240 = 28800.
        for (const PixelBox& box : renderer.RenderChanges(list, changed)) redrawn += box.area();
        // The blob is 24 x 24 pixels on screen; the whole turned picture would be over 120 x 240.
        EXPECT_LT(redrawn, 2 * 40 * 40) << degrees;
        Framebuffer fresh;
        SoftwareRenderer().Render(list, fresh);
        ASSERT_EQ(Pixels(changed), Pixels(fresh)) << degrees;
    }
}

/// A panel picture: opaque but for clear round corners of `radius` pixels.
std::shared_ptr<const engine::Picture> RoundPanel(int w, int h, int radius) {
    auto p = std::make_shared<engine::Picture>();
    p->path = "panel";
    p->width = w, p->height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // How far the pixel lies inside a corner zone, 0 between the zones. With width 60 and
            // radius 9, dx is 9 at x = 0, 0 from 9 to 50, and 9 again at 59. The corner pixel has
            // 81 + 81 > 81 and is clear, while x = 0, y = 9 gives just 81 and is opaque.
            const int dx = std::max({radius - x, x - (w - 1 - radius), 0}),
                      dy = std::max({radius - y, y - (h - 1 - radius), 0});
            const bool inside = dx * dx + dy * dy <= radius * radius;
            p->rgba.insert(p->rgba.end(), {static_cast<uint8_t>(200 + x % 50), 180, static_cast<uint8_t>(y % 256),
                                           static_cast<uint8_t>(inside ? 255 : 0)});
        }
    return p;
}

struct PanelCase {
    const char* name;
    DrawCommand panel;
    // Decides what the test expects: true if nothing may be redrawn under the panel's middle,
    // false if it must be.
    bool hides;  // what is under the middle of the panel
};

std::vector<PanelCase> PanelCases() {
    DrawCommand rect;
    rect.kind = DrawCommand::Kind::Rect;
    rect.color = {0.9f, 0.8f, 0.9f, 1};
    rect.dest = {0, 200, 200, 100};
    DrawCommand translucent = rect;
    translucent.color.a = 0.95f;
    DrawCommand round;
    round.kind = DrawCommand::Kind::Picture;
    round.picture = RoundPanel(60, 40, 9);
    // Stretched past the frame's left, right and bottom edges at fractional positions. A 9 pixel
    // corner grows to about 31 x 23 on screen, so the box the test watches still lies in the
    // opaque part.
    round.dest = {-4.3f, 197.6f, 207, 104};
    DrawCommand mirroredPart = round;
    mirroredPart.flipX = mirroredPart.flipY = true;
    // This part leaves out the clear corners: dx and dy reach at most 5 in it, and 25 + 25 is
    // within 81. The panel is thus opaque throughout, and flipping must not lose that.
    mirroredPart.source = {6, 4, 50, 30};
    DrawCommand tinted = round;
    // The picture itself is opaque in the middle, but the tint's alpha of 0.9 lets what is below
    // show through.
    tinted.color = {1, 0.7f, 0.8f, 0.9f};
    return {{"OpaqueRect", rect, true},
            {"TranslucentRect", translucent, false},
            {"RoundCorneredPicture", round, true},
            {"MirroredPartOfOne", mirroredPart, true},
            {"TranslucentlyTinted", tinted, false}};
}

class PanelOver : public testing::TestWithParam<PanelCase> {};

// A swaying picture partly under a panel drawn later: where the panel is opaque nothing below
// it shows, so nothing there is redrawn, also when the list grows before the panel; through a
// translucent panel the picture shows and is redrawn.
TEST_P(PanelOver, WhatAnOpaquePanelDrawnLaterHidesIsNotRedrawn) {
    const PanelCase& panelCase = GetParam();
    DrawList list;
    list.width = 200, list.height = 300;
    DrawCommand swaying;
    swaying.kind = DrawCommand::Kind::Picture;
    swaying.picture = Noise(40, 60, false, 5);
    // Spans 100 to 280 down, so its lower part reaches under the panel, which begins near 200,
    // while the upper part stays in view and does get redrawn.
    swaying.dest = {40, 100, 120, 180};
    DrawCommand sparkle = swaying;
    // Lies near the top left, far from the watched box, so adding it cannot account for a redraw
    // there.
    sparkle.dest = {10, 10, 12, 12};
    list.commands = {swaying, panelCase.panel};
    const PixelBox middle{20, 220, 180, 280};
    SoftwareRenderer renderer;
    Framebuffer changed;
    renderer.RenderChanges(list, changed);
    for (int frame = 1; frame <= 4; ++frame) {
        list.commands[0].rotation = 0.7f * frame;
        // Inserted between the two commands, which moves the panel from index 1 to 2. The panel
        // must still be known to hide what is below it.
        if (frame == 3) list.commands.insert(list.commands.begin() + 1, sparkle);  // the list grows
        bool reachesMiddle = false;
        for (const PixelBox& box : renderer.RenderChanges(list, changed))
            reachesMiddle |= !software::Intersect(box, middle).empty();
        // Checked both ways: an opaque panel must keep the redraw out of the middle, and a
        // translucent one must let it in on each of these frames.
        EXPECT_EQ(reachesMiddle, !panelCase.hides) << "frame " << frame;
        Framebuffer fresh;
        SoftwareRenderer().Render(list, fresh);
        ASSERT_EQ(Pixels(changed), Pixels(fresh)) << "frame " << frame;
    }
}

// The generator uses the case's name as the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Panels, PanelOver, testing::ValuesIn(PanelCases()),
                         [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

TEST(DamageRegion, MergesIntoFewBoxesThatCoverEverythingAdded) {
    std::mt19937 random(5);
    const PixelBox screen{0, 0, 500, 500};
    for (int count : {1, 5, 12, 40, 100}) {
        software::DamageRegion region;
        std::vector<PixelBox> added;
        for (int i = 0; i < count; ++i) {
            // Corners run from -10 to 509, so some boxes stick out of the 500 x 500 screen or miss
            // it. Only the part on the screen has to be covered, which is why the expected box is
            // intersected first.
            int x = static_cast<int>(random() % 520) - 10, y = static_cast<int>(random() % 520) - 10;
            PixelBox box{x, y, x + 1 + static_cast<int>(random() % 60), y + 1 + static_cast<int>(random() % 60)};
            region.Add(box, screen);
            added.push_back(software::Intersect(box, screen));
        }
        // With 1 or 5 boxes the limit of 8 is met from the start, and the larger counts may force
        // merging.
        region.Simplify(8);
        EXPECT_LE(region.boxes().size(), 8u) << count;
        for (const PixelBox& box : added) {
            // Every pixel of every box added lies in some merged box.
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x)
                    ASSERT_TRUE(
                        std::any_of(region.boxes().begin(), region.boxes().end(),
                                    [&](const PixelBox& b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }))
                        << count << ": pixel " << x << "," << y;
        }
    }
}

// Boxes that overlap much cost less drawn as one than drawn apart, the overlap twice.
TEST(DamageRegion, JoinsBoxesThatCostLessDrawnTogether) {
    const PixelBox screen{0, 0, 500, 500};
    struct Case {
        PixelBox a, b;
        size_t boxes;
    };
    // The first pair costs 20000 pixels apart and 110 x 110 = 12100 joined, so it becomes one box.
    // The second would need 400 x 400 = 160000 instead of 20000. The third is an L whose joined
    // box takes 10000 against 2000, so it stays two although the boxes overlap.
    for (const Case& c :
         {Case{{0, 0, 100, 100}, {10, 10, 110, 110}, 1}, Case{{0, 0, 100, 100}, {300, 300, 400, 400}, 2},
          Case{{0, 0, 100, 10}, {90, 0, 100, 100}, 2}}) {
        software::DamageRegion region;
        region.Add(c.a, screen);
        region.Add(c.b, screen);
        region.Simplify(8);
        EXPECT_EQ(region.boxes().size(), c.boxes) << c.a.x1 << "," << c.b.x0;
    }
}

TEST(RenderPool, RunsEveryTaskOnceInEveryBatch) {
    software::RenderPool pool(4);
    std::vector<int> runs(37, 0);
    // Each task adds to its own slot, so the counters need no locking as long as a task runs once
    // per batch. Run has to finish the batch before it returns, since the next one touches the
    // same slots. A skipped or repeated task leaves its slot off 200.
    for (int batch = 0; batch < 200; ++batch) pool.Run(static_cast<int>(runs.size()), [&](int i) { ++runs[i]; });
    EXPECT_EQ(runs, std::vector<int>(37, 200));
}

}  // namespace
