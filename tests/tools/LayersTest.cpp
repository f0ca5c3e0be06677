#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// One project include: the file that has it and the path it names ("game/battle/UIHandler.h").
struct Include {
    std::string from;
    std::string path;
};

std::vector<Include> IncludesUnder(const std::string& room) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    const fs::path root = fs::path(STYLEDUEL_SOURCE_ROOT) / "src" / room;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include)) out.push_back({fs::relative(entry.path(), root.parent_path()).string(), m[1]});
    }
    return out;
}

/// "game/battle/UIHandler.h" -> "battle"; "" for a path with no folder below the room.
std::string FolderBelow(const std::string& room, const std::string& path) {
    if (path.rfind(room + "/", 0) != 0) return "";
    const std::string rest = path.substr(room.size() + 1);
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

}  // namespace

// Each room includes only itself and the rooms below it.
TEST(LayersTest, EachRoomIncludesOnlyTheRoomsBelowIt) {
    const std::map<std::string, std::set<std::string>> allowed = {
        {"engine", {"engine"}},
        {"sdk", {"sdk", "engine"}},
        {"backends", {"backends", "engine"}},
        {"game", {"game", "sdk", "engine"}},
    };
    for (const auto& [room, rooms] : allowed) {
        for (const Include& inc : IncludesUnder(room)) {
            const std::string target = inc.path.substr(0, inc.path.find('/'));
            // Plain names ("stb_image.h") are libraries, not rooms.
            if (inc.path.find('/') == std::string::npos || !fs::exists(fs::path(STYLEDUEL_SOURCE_ROOT) / "src" / target))
                continue;
            EXPECT_TRUE(rooms.count(target)) << inc.from << " includes " << inc.path;
        }
    }
}

// The game's folders in dependency order, lowest first: a folder includes only itself and the
// folders before it, so no two folders reach into each other. src/game/README.md explains it.
TEST(LayersTest, TheGamesFoldersIncludeOnlyTheFoldersBelowThem) {
    const std::vector<std::string> order = {"state", "services", "placements", "wardrobe", "battle", "progression", "shell"};
    auto rank = [&](const std::string& folder) {
        return static_cast<int>(std::find(order.begin(), order.end(), folder) - order.begin());
    };
    for (const auto& entry : fs::directory_iterator(fs::path(STYLEDUEL_SOURCE_ROOT) / "src" / "game")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_LT(rank(folder), static_cast<int>(order.size())) << "the folder game/" << folder << " has no place in the order";
    }
    for (const Include& inc : IncludesUnder("game")) {
        const std::string from = FolderBelow("game", inc.from), to = FolderBelow("game", inc.path);
        if (to.empty()) continue;
        EXPECT_LE(rank(to), rank(from)) << inc.from << " reaches up into game/" << to << " (" << inc.path << ")";
    }
}
