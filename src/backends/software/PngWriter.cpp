/*
 * Turns a framebuffer into PNG bytes in memory and can store them in a file. WritePng calls
 * EncodePng, which passes an output vector and a one-row scratch buffer to the Encode chosen at
 * compile time. Both encoders fetch pixels through StraightRow and append to that vector. An empty
 * result is how EncodePng reports failure.
 */
#include "backends/software/PngWriter.h"

#ifdef __EMSCRIPTEN__
// The page has no libpng; stb writes the same pixels (the bytes differ, which nothing relies on).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#else
#include <png.h>
#endif

#include <cstdio>
#include <cstring>
#include <fstream>

namespace software {
namespace {

#ifdef __EMSCRIPTEN__
bool Encode(const Framebuffer& image, std::vector<uint8_t>& out, std::vector<uint8_t>& row) {
    // stb takes the whole picture at once, so `row` only supplies the stride here: a 3x2 image has
    // 12-byte rows, 24 bytes in all, and row 1 starts at byte 12.
    std::vector<uint8_t> straight(row.size() * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) image.StraightRow(y, straight.data() + row.size() * y);
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                            bytes + size);
    };
    return stbi_write_png_to_func(append, &out, image.width(), image.height(), 4, straight.data(),
                                  static_cast<int>(row.size())) != 0;
}
#else
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A null flush callback would make libpng use its default, which treats the io pointer as a FILE*.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; this runs between setjmp and the jump target only with
// trivially destructible locals, so nothing is skipped.
bool Encode(const Framebuffer& image, std::vector<uint8_t>& out, std::vector<uint8_t>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns nonzero when a later libpng call fails, so it must precede them. The caller owns
    // `row` and `out`, as the jump would skip a vector's destructor here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        image.StraightRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
#endif

}  // namespace

std::vector<uint8_t> EncodePng(const Framebuffer& image) {
    std::vector<uint8_t> out;
    if (image.width() <= 0 || image.height() <= 0) return out;
    std::vector<uint8_t> row(static_cast<size_t>(image.width()) * 4);
    // One byte per pixel is only a starting capacity; the vector still grows if needed.
    out.reserve(static_cast<size_t>(image.width()) * image.height());
    // A failure midway can leave partial bytes in `out`.
    if (!Encode(image, out, row)) out.clear();
    return out;
}

bool WritePng(const std::string& path, const Framebuffer& image, std::string& error) {
    // Encoding comes before opening, so a failed encode leaves an existing file untouched.
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        error = "could not encode a " + std::to_string(image.width()) + "x" + std::to_string(image.height()) + " PNG";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late write error shows only in the check after it.
    file.close();
    if (!file) {
        error = "writing " + path + " failed";
        return false;
    }
    return true;
}

}  // namespace software
