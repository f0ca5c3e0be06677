// The catalogue authoring tool: fills and checks the wardrobe's category assets.
#include "Catalogue.h"
#include "GridPool.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns 2, so a caller can tell a wrong command line from a failed run, which returns 1.
int usage() {
    std::fprintf(stderr,
                 "usage: catalogue COMMAND ...\n"
                 "  getData ASSET --resources DIR        rebuild the item list from DIR/DressUP/<ItemID>/\n"
                 "  getBtnSprites ASSET --resources DIR  set the button pictures from DIR/Btn/<ItemID>/\n"
                 "  adjustPoints ASSET [--seed N]        draw every item's points from [minScore, maxScore)\n"
                 "  setUnlockCoins ASSET [--seed N]      draw every item's unlock cost from [min, max)\n"
                 "  setFourItemsUnlock ASSET             first four items free, the rest locked\n"
                 "  setAllUnlock ASSET                   every item unlocked\n"
                 "  create [NAME] --id N --min-score A --max-score B [--min C --max D] [--offset X,Y,Z] [--assets DIR]\n"
                 "                                       write a new empty asset DIR/NAME.json (default DressUpItem)\n"
                 "  check --resources DIR --assets DIR   verify the assets against their pictures\n"
                 "  gridpool SCENE --pool PATH [--only active] [--check yes]\n"
                 "                                       number the item grid's buttons below PATH and name\n"
                 "                                       their pictures \"Item <id>\"; --check only reports\n");
    return 2;
}

struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

// Sorts the arguments from index `from` on into options and positionals. Each option takes exactly
// one value, which is why switches are written like "--check yes". A repeated option keeps its
// last value.
bool parse(int argc, char** argv, int from, Args& out) {
    for (int i = from; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "catalogue: %s needs a value\n", a.c_str());
                return false;
            }
            // The value is taken as it stands, so "--min -5" stores "-5" under "min"; the
            // increment keeps it from being read again as a positional.
            out.options[a.substr(2)] = argv[++i];
        } else {
            out.positional.push_back(a);
        }
    }
    return true;
}

// Accepts a number only when it fills the whole string: "12" passes, "12abc" stops after two
// characters and fails. Empty or out-of-range text makes stoi throw, which also ends as false.
// `out` may have changed on failure, so use it only after true.
bool toInt(const std::string& s, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Without --seed each run draws from a fresh random seed; with it the draws can be repeated. The
// generator is only meant for use when `ok` comes back true.
std::mt19937 makeRng(const Args& args, bool& ok) {
    ok = true;
    const auto it = args.options.find("seed");
    if (it == args.options.end()) {
        return std::mt19937(std::random_device{}());
    }
    int seed = 0;
    ok = toInt(it->second, seed);
    // Negative seeds wrap to unsigned, so -1 becomes 4294967295.
    return std::mt19937(static_cast<std::uint32_t>(seed));
}

int fail(const std::string& message) {
    std::fprintf(stderr, "catalogue: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    Args args;
    if (!parse(argc, argv, 2, args)) {
        return 2;
    }
    // Returns a copy of the value, or the fallback when the option is absent. With the default
    // fallback, an absent option and one given as an empty string look the same to the callers.
    auto option = [&](const char* key, const std::string& fallback = "") {
        const auto it = args.options.find(key);
        return it == args.options.end() ? fallback : it->second;
    };

    // check, gridpool and create come before the shared path further down, because that path loads
    // one existing category asset and these commands do not start from one.
    if (command == "check") {
        const std::string resources = option("resources"), assets = option("assets");
        if (resources.empty() || assets.empty()) {
            return usage();
        }
        const std::vector<std::string> problems = catalogue::check(resources, assets);
        for (const std::string& p : problems) {
            std::fprintf(stderr, "catalogue check: %s\n", p.c_str());
        }
        if (!problems.empty()) {
            std::fprintf(stderr, "catalogue check: %zu problem(s)\n", problems.size());
            return 1;
        }
        std::printf("catalogue check: every category matches its pictures\n");
        return 0;
    }

    if (command == "gridpool") {
        const std::string pool = option("pool");
        if (args.positional.size() != 1 || pool.empty()) {
            return usage();
        }
        const std::string file = args.positional[0];
        std::ifstream in(file);
        // The false argument turns parse exceptions off, so malformed or empty input comes back as
        // a discarded value. The ordered type keeps the keys in file order when the scene is
        // written back.
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in, nullptr, false);
        if (!in || document.is_discarded()) {
            return fail("cannot read " + file + " as JSON");
        }
        catalogue::GridPoolReport report;
        std::string error;
        // Only the in-memory document changes here; --check relies on this to report the same
        // changes and leave before the file is opened for writing.
        if (!catalogue::numberGridPool(document, pool, option("only") == "active", report, error)) {
            return fail(error);
        }
        for (const std::string& change : report.changes) {
            std::printf("%s\n", change.c_str());
        }
        if (option("check") == "yes") {
            std::printf("gridpool: %d buttons, %zu change(s) needed\n", report.buttons, report.changes.size());
            // A pending change gives exit code 1, so a script can use --check to test whether the
            // scene is already numbered.
            return report.changes.empty() ? 0 : 1;
        }
        // Written even when nothing was renumbered, which still brings the file's layout to that
        // of formatContent.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << catalogue::formatContent(document);
        if (!out) {
            return fail("cannot write " + file);
        }
        std::printf("gridpool: %d buttons numbered, %zu change(s)\n", report.buttons, report.changes.size());
        return 0;
    }

    if (command == "create") {
        int id = 0, minScore = 0, maxScore = 0, minCost = 0, maxCost = 0;
        // Omitted numbers default to "0" and go through the same conversion as given ones.
        if (!toInt(option("id", "0"), id) || !toInt(option("min-score", "0"), minScore) || !toInt(option("max-score", "0"), maxScore) ||
            !toInt(option("min", "0"), minCost) || !toInt(option("max", "0"), maxCost)) {
            return fail("--id, --min-score, --max-score, --min and --max take whole numbers");
        }
        catalogue::ItemInfoForUnlock asset = catalogue::create(args.positional.empty() ? "" : args.positional[0], id, minScore, maxScore);
        // create() takes only the score bounds, so the cost bounds are filled in here.
        asset.min = minCost;
        asset.max = maxCost;
        const std::string offset = option("offset");
        // All three numbers must be read; "1,2" yields two and is refused before anything is
        // written.
        if (!offset.empty() && std::sscanf(offset.c_str(), "%lf,%lf,%lf", &asset.offset[0], &asset.offset[1], &asset.offset[2]) != 3) {
            return fail("--offset takes X,Y,Z");
        }
        // Uses the asset's own name, not the argument, so that an omitted NAME gives
        // DressUpItem.json.
        const fs::path file = fs::path(option("assets", ".")) / (asset.name + ".json");
        if (fs::exists(file)) {
            return fail(file.string() + " already exists; not overwritten");
        }
        if (!catalogue::saveAsset(file.string(), asset)) {
            return fail("cannot write " + file.string());
        }
        std::printf("%s\n", file.string().c_str());
        return 0;
    }

    // The remaining commands share one path: load the asset, change it in memory, save it to the
    // same file. Every error returns before the save and leaves the file as it was.
    if (args.positional.size() != 1) {
        return usage();
    }
    const std::string path = args.positional[0];
    catalogue::ItemInfoForUnlock asset;
    std::string error;
    if (!catalogue::loadAsset(path, asset, error)) {
        return fail(error);
    }
    // getData goes first when filling an asset: it replaces the list and drops button pictures,
    // and getBtnSprites needs a list at least as long as its folder.
    if (command == "getData" || command == "getBtnSprites") {
        const std::string resources = option("resources");
        if (resources.empty()) {
            return usage();
        }
        if (command == "getData") {
            catalogue::getData(asset, resources);
        } else if (!catalogue::getBtnSprites(asset, resources, error)) {
            return fail(error);
        }
    } else if (command == "adjustPoints" || command == "setUnlockCoins") {
        bool ok;
        // makeRng sets `ok` in every case, so it needs no initial value.
        std::mt19937 rng = makeRng(args, ok);
        if (!ok) {
            return fail("--seed takes a whole number");
        }
        if (command == "adjustPoints") {
            catalogue::adjustPoints(asset, rng);
        } else {
            catalogue::setUnlockCoins(asset, rng);
        }
    } else if (command == "setFourItemsUnlock") {
        // Run this after setUnlockCoins, which draws a cost for every item and would overwrite the
        // zero cost of the first four.
        catalogue::setFourItemsUnlock(asset);
    } else if (command == "setAllUnlock") {
        catalogue::setAllUnlock(asset);
    } else {
        // An unknown command with one argument is noticed only here, after its file was loaded;
        // nothing has been saved.
        return usage();
    }
    if (!catalogue::saveAsset(path, asset)) {
        return fail("cannot write " + path);
    }
    return 0;
}
