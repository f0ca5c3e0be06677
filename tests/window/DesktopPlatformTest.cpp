/*
 * Checks, without opening a window, how a 9:16 area is fitted into a drawable and how drawable
 * pixels map into it, then which addresses count as browsable.
 */
#include <gtest/gtest.h>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlPlatform.h"

namespace {

using sdl::Letterbox;

// At 1920 x 1080 the height limits: 1080 * 9 / 16 is 607.5, expected as 608, which leaves (1920 -
// 608) / 2 = 656 on the left. An empty drawable still yields a 1 x 1 area.
TEST(Letterbox, FitsNineBySixteenCentredInAnyDrawable) {
    struct Case {
        int w, h;
        Letterbox expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {1000, 960, {230, 0, 540, 960}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // tall: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsDrawablePixelsToScreenPixelsFromTheBottomLeft) {
    Letterbox box = Letterbox::Fit(1000, 960);  // area at x 230, 540 x 960
    engine::Vector2 topLeft = box.ToScreen(230, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 960);
    engine::Vector2 bottomRight = box.ToScreen(770, 960);
    EXPECT_FLOAT_EQ(bottomRight.x, 540);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // Points in a bar are not clamped: x 100 lies left of the area's edge at 230, so it must come
    // out negative.
    engine::Vector2 inBar = box.ToScreen(100, 480);
    EXPECT_LT(inBar.x, 0);
}

TEST(DesktopPlatform, OpensOnlyPlainHttpAndHttpsAddresses) {
    for (const char* url : {"https://example.com/page?x=1&y=2", "http://example.com", "HTTPS://EXAMPLE.COM/a;b"})
        EXPECT_TRUE(sdl::IsBrowsableUrl(url)) << url;
    // Besides other schemes, these cover a missing host, a space, a line break and a leading dash.
    for (const char* url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com",
                            "example.com", "https://exa mple.com", "https://example.com/\n--help", "-https://x",
                            "mailto:someone@example.com", "xdg-open://x"})
        EXPECT_FALSE(sdl::IsBrowsableUrl(url)) << url;
}

}  // namespace
