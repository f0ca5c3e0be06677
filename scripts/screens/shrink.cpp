// Shrinks a screenshot by a whole factor (box filter) and writes it as an opaque RGB PNG at the
// highest compression, for pictures committed next to the README. An optional crop comes first,
// so a detail can be cut out at full size (factor 1).
//
//   shrink IN.png OUT.png FACTOR [X Y W H]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

// Writes packed RGB rows, top row first, and returns false if the file can't be opened, libpng
// reports an error or the final close fails. The vector must hold width * height * 3 bytes.
bool WriteRgbPng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so a
    // failure in the writing calls below lands in this clean-up. png and info are set before it
    // and not changed while writing, which keeps their values valid after the jump.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 8) {
        std::fprintf(stderr, "usage: shrink IN.png OUT.png FACTOR [X Y W H]\n");
        return 2;
    }
    const int factor = std::atoi(argv[3]);
    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels makes stb_image convert the picture to RGB, so the index arithmetic
    // below can rely on 3 bytes a pixel.
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels || factor < 1) {
        std::fprintf(stderr, "shrink: cannot read %s (or a bad factor)\n", argv[1]);
        return 1;
    }
    int x0 = 0, y0 = 0, w = width, h = height;
    if (argc == 8) {
        x0 = std::atoi(argv[4]);
        y0 = std::atoi(argv[5]);
        w = std::atoi(argv[6]);
        h = std::atoi(argv[7]);
        if (x0 < 0 || y0 < 0 || w < 1 || h < 1 || x0 + w > width || y0 + h > height) {
            std::fprintf(stderr, "shrink: the crop leaves the %dx%d picture\n", width, height);
            stbi_image_free(pixels);
            return 2;
        }
    }
    // Columns and rows that don't fill a whole box are dropped: 1001 pixels at factor 4 give 250,
    // and the last column is left out.
    const int outW = w / factor, outH = h / factor;
    std::vector<unsigned char> out(static_cast<size_t>(outW) * outH * 3);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += pixels[(static_cast<size_t>(y0 + y * factor + dy) * width + x0 + x * factor + dx) * 3 + c];
                // Adding half the divisor rounds to nearest: at factor 2, samples 10, 10, 11 and
                // 11 sum to 42, and (42 + 2) / 4 gives 11 where plain division gives 10.
                out[(static_cast<size_t>(y) * outW + x) * 3 + c] =
                    static_cast<unsigned char>((sum + factor * factor / 2) / (factor * factor));
            }
    stbi_image_free(pixels);
    if (!WriteRgbPng(argv[2], outW, outH, out)) {
        std::fprintf(stderr, "shrink: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
