/*
 * Checks that a picture holding only PNG bytes draws like its raw pixels, and that the texture
 * cache keeps decoded pixels within a budget. Straight() makes the pixels, AsFile() wraps them as
 * an encoded picture, and Drawn() renders a picture to a flat list of pixels for comparison. The
 * cache tests depend on call order: Get() decodes and marks a picture as used, while BeginFrame()
 * is where pixels over the budget are dropped.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/software/SoftwareRenderer.h"
#include "backends/software/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/resources/Picture.h"

namespace {

using engine::Picture;

// A w x h picture with clear margins around a block of varied colours and alphas.
Picture Straight(int w, int h, uint8_t seed) {
    Picture p;
    p.path = "straight";
    p.width = w, p.height = h;
    p.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // For 60 x 40 the block covers x 12 to 47 and y 10 to 29; everything outside keeps the zeroes
    // from assign().
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 5; x < w * 4 / 5; ++x) {
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(x * 9 + seed), px[1] = static_cast<uint8_t>(y * 5), px[2] = seed;
            // Alpha does not depend on the seed, and inside the block it is 255 or between 40 and
            // 239. Pictures of one size therefore have the same visible area whatever their seed.
            px[3] = static_cast<uint8_t>((x * 7 + y * 3) % 4 == 0 ? 255 : 40 + (x * y) % 200);
        }
    return p;
}

// The same picture as Resources reads it from a file: its size and its PNG bytes.
std::shared_ptr<const Picture> AsFile(const Picture& straight, std::vector<uint8_t> bytes = {}) {
    // Bytes passed in are stored unchanged, which lets a test supply data that is not a valid PNG;
    // only an empty vector causes encoding.
    if (bytes.empty()) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(straight.width);
        image.height = static_cast<png_uint_32>(straight.height);
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // With a null buffer libpng only reports the size needed; the second call then writes into
        // a buffer of that size.
        EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, straight.rgba.data(), 0, nullptr), 0);
        bytes.resize(size);
        EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.rgba.data(), 0, nullptr), 0);
    }
    auto p = std::make_shared<Picture>();
    // The pixel array stays empty here, so whoever draws this picture has to decode the PNG bytes.
    p->path = "file";
    p->width = straight.width, p->height = straight.height;
    p->encoded = std::move(bytes);
    return p;
}

std::vector<uint32_t> Drawn(software::SoftwareRenderer& renderer, const std::shared_ptr<const Picture>& picture) {
    engine::DrawList list;
    list.width = 90, list.height = 70;
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Picture;
    c.picture = picture;
    c.dest = {3.5f, 2, 81, 63};
    c.rotation = 0;
    list.commands = {c};
    // The list already holds a copy of the first command, so the same variable can be changed into
    // a second, turned draw that overlaps the first.
    c.dest = {20, 10, 40, 30};
    c.rotation = 25;
    list.commands.push_back(c);
    software::Framebuffer fb;
    renderer.Render(list, fb);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < fb.height(); ++y) pixels.insert(pixels.end(), fb.Row(y), fb.Row(y) + fb.width());
    return pixels;
}

TEST(TextureCache, APictureReadFromAFileIsDecodedWhenDrawnAndLooksLikeItsPixels) {
    Picture straight = Straight(60, 40, 7);
    auto whole = std::make_shared<const Picture>(straight);
    // Each picture gets a renderer of its own, so neither result can come from a texture the other
    // one left behind.
    software::SoftwareRenderer a, b;
    EXPECT_EQ(Drawn(a, AsFile(straight)), Drawn(b, whole));
}

TEST(TextureCache, DecodedPixelsOverTheBudgetAreDroppedOldestFirstAndDecodedAgainWhenDrawn) {
    auto first = AsFile(Straight(60, 40, 1)), second = AsFile(Straight(60, 40, 2));
    software::TextureCache cache;
    const software::Texture* texture = cache.Get(first);
    ASSERT_NE(texture, nullptr);
    // The id is copied out because the texture itself is to be dropped, after which the pointer
    // must not be read.
    const uint64_t firstId = texture->id;
    const size_t one = cache.decodedBytes();
    ASSERT_GT(one, 0u);
    cache.SetDecodedBudget(one);  // room for one picture besides those of the last frame

    cache.BeginFrame();
    EXPECT_EQ(cache.decodedBytes(), one) << "within the budget nothing goes";
    ASSERT_NE(cache.Get(second), nullptr);
    // Get() may go over the budget: both pictures have the same size and visible area, so two of
    // them take 2 * one bytes until the next BeginFrame().
    EXPECT_EQ(cache.decodedBytes(), 2 * one);
    cache.BeginFrame();
    EXPECT_EQ(cache.decodedBytes(), one) << "over the budget the first, not drawn in the last frame, goes";

    texture = cache.Get(first);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->id, firstId) << "decoded anew";
    EXPECT_EQ(cache.decodedBytes(), 2 * one);
    ASSERT_NE(cache.Get(second), nullptr);
    // Both pictures were fetched since the last BeginFrame(), so even a budget of zero must leave
    // them in place.
    cache.SetDecodedBudget(0);
    cache.BeginFrame();
    EXPECT_EQ(cache.decodedBytes(), 2 * one) << "what the last frame drew stays, whatever the budget";

    // Drawing after pixels were dropped looks the same as before.
    software::SoftwareRenderer renderer;
    std::vector<uint32_t> before = Drawn(renderer, first);
    for (int i = 0; i < 3; ++i) Drawn(renderer, second);
    EXPECT_EQ(Drawn(renderer, first), before);
}

TEST(TextureCache, AFileThatDoesNotDecodeIsNotDrawnAndSaysSoOnce) {
    // Emptying the log first keeps warnings of earlier tests out of the count below.
    engine::Log::Clear();
    // The seven bytes start like a PNG signature but do not complete it, while the picture still
    // claims a size of 8 x 8.
    auto broken = AsFile(Straight(8, 8, 0), {0x89, 'P', 'N', 'G', 1, 2, 3});
    software::TextureCache cache;
    EXPECT_EQ(cache.Get(broken), nullptr);
    EXPECT_EQ(cache.Get(broken), nullptr);
    int warnings = 0;
    for (const auto& line : engine::Log::Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
