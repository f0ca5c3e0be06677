// Generates every picture of the game into a resource root, plus resources.txt listing them.
#include "Catalog.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

// Returns 2 for bad arguments, 1 as soon as a picture can't be written, and 0 otherwise. Stopping
// at a failed write also skips the sweep and the list, so an incomplete run deletes nothing.
int main(int argc, char** argv) {
    std::string out;
    std::string only;
    bool timing = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last fails this test and ends in the usage
        // message, instead of reading past the arguments.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--timing") == 0) {
            timing = true;
        } else {
            std::fprintf(stderr, "usage: artgen --out DIR [--only PATH_PREFIX] [--timing]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "artgen: --out DIR is required\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<art::Picture> pictures = art::allPictures();
    std::set<fs::path> written;
    std::error_code ec;
    for (const art::Picture& p : pictures) {
        const fs::path file = fs::path(out) / (p.path + ".png");
        // Paths are normalised here and again in the sweep, because the set compares them as
        // written: "out/./UI/gem.png" and "out/UI/gem.png" would otherwise differ and a fresh
        // picture would be deleted.
        written.insert(file.lexically_normal());
        // Searching at position 0 alone makes this a prefix test: "UI/btn" selects "UI/btnPlay"
        // but not "UI/gem".
        if (!only.empty() && p.path.rfind(only, 0) != 0) {
            continue;
        }
        fs::create_directories(file.parent_path(), ec);
        art::Canvas canvas(p.width, p.height);
        art::render(p, canvas);
        if (!canvas.savePng(file.string())) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    // A filtered run leaves both the other files and resources.txt as they were.
    if (only.empty()) {
        // A picture dropped from the generator must not linger (the catalogue counts folders);
        // only the top folders this generator writes are swept.
        std::set<std::string> owned;
        for (const art::Picture& p : pictures) {
            // Keeps the part before the first slash, so "UI/cat/3" yields "UI".
            owned.insert(p.path.substr(0, p.path.find('/')));
        }
        for (const std::string& top : owned) {
            const fs::path dir = fs::path(out) / top;
            for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->is_regular_file() && it->path().extension() == ".png" && written.count(it->path().lexically_normal()) == 0) {
                    fs::remove(it->path(), ec);
                }
            }
            ec.clear();
        }
        std::ofstream list(fs::path(out) / "resources.txt");
        list << "# path width height (every generated picture, loaded as <path> from the resource root)\n";
        for (const art::Picture& p : pictures) {
            list << p.path << ' ' << p.width << ' ' << p.height << '\n';
        }
    }
    if (timing) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("artgen: %zu pictures in %.2f s\n", pictures.size(), seconds);
    }
    return 0;
}
