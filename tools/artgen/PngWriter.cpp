/*
 * Encodes RGBA pixels with libpng into memory and, for files, writes the finished bytes in one go.
 * encodeInto reports failure as false, encodePng turns that into an empty vector, and writePng
 * checks for it before opening the file, so a failed encode leaves an existing file untouched.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdio>

namespace art {

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but without a callback libpng's default would treat the I/O pointer as
// a FILE.
void flushNothing(png_structp) {}

bool encodeInto(std::vector<std::uint8_t>& out, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Rows must be tightly packed: a 2 by 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here, so this must be set before the calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    // Fixed level and one fixed row filter: the bytes depend only on the pixels, and the "up"
    // filter suits these pictures (flat shapes, gradients across) at a fraction of the cost of
    // trying every filter per row.
    png_set_compression_level(png, 6);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    if (!encodeInto(out, width, height, rgba)) {
        // An error midway can leave a partial stream behind.
        out.clear();
    }
    return out;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes = encodePng(width, height, rgba);
    if (bytes.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first in the expression so that it happens even after a short write; buffered
    // data can also fail here.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

}  // namespace art
