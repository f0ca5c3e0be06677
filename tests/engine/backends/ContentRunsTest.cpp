#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "backends/software/PixelSpans.h"

namespace {

using software::ContentRuns;
using software::OpaqueRun;
using software::RowContent;
using software::TurnedSpan;
using Runs = std::vector<std::pair<int, int>>;

constexpr int32_t kTexel = 65536;

/// Stored pixels with the row extents the texture cache would find in them.
struct StoredRows {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<RowContent> rows, opaque;  // per row: what is not clear, the longest opaque run

    StoredRows(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    void Set(int x, int y, uint32_t p) { pixels[static_cast<size_t>(y) * width + x] = p; }
    void Fill(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, 0xFF336699u);
    }
    void FindRows() {
        rows.assign(height, RowContent{width, 0});
        opaque.assign(height, RowContent{});
        for (int y = 0; y < height; ++y) {
            RowContent run;
            for (int x = 0; x < width; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
                if (p) rows[y] = {std::min(rows[y].x0, x), x + 1};
                run = p >> 24 == 255 ? RowContent{run.x0, x + 1} : RowContent{x + 1, x + 1};
                if (run.x1 - run.x0 > opaque[y].x1 - opaque[y].x0) opaque[y] = run;
            }
        }
    }
    TurnedSpan Span(int32_t tx, int32_t ty, int32_t dtx, int32_t dty, int count) const {
        TurnedSpan s;
        s.pixels = pixels.data();
        s.stride = width;
        s.x0 = 0, s.y0 = 0, s.x1 = width, s.y1 = height;
        s.tx = tx, s.ty = ty, s.dtx = dtx, s.dty = dty, s.count = count;
        return s;
    }
};

/// Whether any (or, with `every`, every) texel pixel i of the span reads is one `want` holds,
/// clamped as the bilinear loops clamp.
template <class Want>
bool Reads(const TurnedSpan& s, int i, bool every, Want&& want) {
    const int32_t tx = static_cast<int32_t>(s.tx + int64_t{i} * s.dtx);
    const int32_t ty = static_cast<int32_t>(s.ty + int64_t{i} * s.dty);
    const int cx = tx >> 16, cy = ty >> 16;
    for (int c : {std::clamp(cx, s.x0, s.x1 - 1), std::clamp(cx + 1, s.x0, s.x1 - 1)})
        for (int r : {std::clamp(cy, s.y0, s.y1 - 1), std::clamp(cy + 1, s.y0, s.y1 - 1)})
            if (want(s.pixels[static_cast<size_t>(r) * s.stride + c]) != every) return !every;
    return every;
}

bool ReadsContent(const TurnedSpan& s, int i) {
    return Reads(s, i, false, [](uint32_t p) { return p != 0; });
}

bool ReadsOnlyOpaque(const TurnedSpan& s, int i) {
    return Reads(s, i, true, [](uint32_t p) { return p >> 24 == 255; });
}

// Blobs, holes and clear rows, sampled along spans at every angle and clamped to part of the
// picture: a pixel left out of the runs must read only clear texels, and one in the opaque run
// only opaque ones.
TEST(ContentRuns, LeaveOutOnlyPixelsReadingClearTexelsAndTheOpaqueRunReadsOnlyOpaqueOnes) {
    std::mt19937 random(19);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Runs runs;
    for (int picture = 0; picture < 20; ++picture) {
        StoredRows p(pick(2, 40), pick(2, 30));
        for (int blob = pick(0, 4); blob > 0; --blob) {
            int x = pick(0, p.width - 1), y = pick(0, p.height - 1);
            p.Fill(x, y, std::min(p.width, x + pick(1, 8)), std::min(p.height, y + pick(1, 8)));
            p.Set(pick(0, p.width - 1), pick(0, p.height - 1), 0x80402010u);  // a translucent hole
        }
        p.Set(pick(0, p.width - 1), pick(0, p.height - 1), 0x00000001u);  // clear alpha, yet not zero
        p.FindRows();
        for (int span = 0; span < 300; ++span) {
            TurnedSpan s =
                p.Span(pick(-12, p.width + 12) * kTexel + pick(0, kTexel - 1),
                       pick(-12, p.height + 12) * kTexel + pick(0, kTexel - 1), pick(-2 * kTexel, 2 * kTexel),
                       span % 3 ? pick(-kTexel / 3, kTexel / 3) : pick(-2 * kTexel, 2 * kTexel), pick(1, 120));
            // A source rect clamps to part of the stored pixels.
            s.x0 = pick(0, p.width - 1), s.x1 = pick(s.x0 + 1, p.width);
            s.y0 = pick(0, p.height - 1), s.y1 = pick(s.y0 + 1, p.height);
            ContentRuns(s, p.rows.data(), runs);
            int next = 0;
            for (auto [first, last] : runs) {
                ASSERT_LE(next, first);
                ASSERT_LT(first, last);
                for (int i = next; i < first; ++i)
                    ASSERT_FALSE(ReadsContent(s, i)) << "picture " << picture << " pixel " << i;
                next = last;
            }
            ASSERT_LE(next, s.count);
            for (int i = next; i < s.count; ++i)
                ASSERT_FALSE(ReadsContent(s, i)) << "picture " << picture << " pixel " << i;
            auto [first, last] = OpaqueRun(s, p.opaque.data());
            for (int i = std::max(first, 0); i < last; ++i)
                ASSERT_TRUE(ReadsOnlyOpaque(s, i)) << "picture " << picture << " opaque pixel " << i;
        }
    }
}

// What the runs leave out: a nearly level row (the characters' sway) is cut to the columns
// the rows it reads have content in, with a texel to spare for the bilinear neighbours.
TEST(ContentRuns, CutALevelRowToTheContentItCrosses) {
    StoredRows p(64, 32);
    p.Fill(20, 10, 30, 16);  // a blob
    p.Fill(50, 12, 52, 14);  // a dot far to its right, in two of its rows
    p.Fill(33, 20, 35, 22);  // a dot below it
    p.FindRows();
    // Pixel i samples column -5 + i: the blob's columns 19..29 are pixels 24..34.
    const int32_t start = -5 * kTexel + 100, level = 0, tilt = kTexel / 50;
    struct Case {
        const char* what;
        int32_t ty, dty;
        Runs expected;
    };
    const Case cases[] = {
        {"the blob alone", 10 * kTexel, level, {{24, 35}}},
        {"tilted through the blob", 14 * kTexel, tilt, {{24, 35}}},
        {"the blob and the far dot: one extent", 12 * kTexel, level, {{24, 57}}},
        {"between the blob and the dot below", 17 * kTexel + 10, level, {}},
        {"just above the dot below", 19 * kTexel + 10, level, {{37, 40}}},
        {"above the picture (clamped to its top row)", -40 * kTexel, level, {}},
        {"steeply across rows", 0, kTexel / 2, {{0, 70}}},
    };
    Runs runs;
    for (const Case& c : cases) {
        ContentRuns(p.Span(start, c.ty, kTexel, c.dty, 70), p.rows.data(), runs);
        EXPECT_EQ(runs, c.expected) << c.what;
    }
}

// The opaque run of a level row through an opaque blob stops a texel short of its edges, where
// the bilinear neighbours are clear, and takes the longer side of a translucent texel.
TEST(OpaqueRun, IsWhereEverySampleReadsOpaqueTexels) {
    StoredRows p(64, 32);
    p.Fill(20, 10, 30, 16);
    p.Set(25, 13, 0x80402010u);
    p.FindRows();
    const int32_t start = -5 * kTexel + 100;  // pixel i samples columns -5 + i and -4 + i
    struct Case {
        const char* what;
        int32_t ty;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {"rows 10 and 11: columns 20..29", 10 * kTexel, {25, 34}},
        {"rows 12 and 13: left of the hole at column 25, the longer side", 12 * kTexel, {25, 29}},
        {"rows 15 and 16: the second is clear", 15 * kTexel, {0, 0}},
        {"clear rows", 20 * kTexel, {0, 0}},
    };
    for (const Case& c : cases) {
        auto run = OpaqueRun(p.Span(start, c.ty, kTexel, 0, 70), p.opaque.data());
        if (c.expected.first >= c.expected.second)
            EXPECT_GE(run.first, run.second) << c.what;
        else
            EXPECT_EQ(run, c.expected) << c.what;
    }
}

}  // namespace
