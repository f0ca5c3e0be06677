// Generates every sound of the game into a resource root as 16-bit mono WAV files.
#include "Library.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Renders each library sound to a WAV under the --out directory, stopping at the first failed
// write; bad arguments exit with 2, a failed write with 1.
int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        // A trailing --out without a value lands in the usage error; if repeated, the last one
        // wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: soundgen --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "soundgen: --out DIR is required\n");
        return 2;
    }
    for (const sound::SoundDef& def : sound::allSounds()) {
        const fs::path file = fs::path(out) / (def.path + ".wav");
        // Passing an error_code keeps a filesystem failure from throwing, so control still reaches
        // the write check.
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (!sound::writeWav(file.string(), def.make().samples())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
