/*
 * Tests the numbering of grid buttons in a scene and the text layout of content files. Most
 * numbering tests run on a small scene built here, whose IDs start out wrong; numberGridPool edits
 * it in place and reports the button count and the changes, and the tests then read the tree by
 * index. One test instead expects the real gameplay scene to need no changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/GridPool.h"

namespace {

using Json = nlohmann::ordered_json;

// The tests rely on this layout: the handler is component 1 and the picture is child 0. The active
// key is written only when false.
Json Button(const std::string& name, int id, bool active = true) {
    Json b = {{"name", name},
              {"components", {{{"type", "Image"}}, {{"type", "GridBtnHandler"}, {"ID", id}}}},
              {"children", {{{"name", "Picture"}}, {{"name", "Lock"}}}}};
    if (!active) b["active"] = false;
    return b;
}

// The grid holds TakeOff, a hidden Row with A and B, then C. Hint sits outside the grid and refers
// to A's picture by path, to show that references elsewhere are updated.
Json Scene() {
    return {{"objects",
             {{{"name", "Canvas"},
               {"children",
                {{{"name", "Grid"},
                  {"children",
                   {Button("TakeOff", 7),
                    {{"name", "Row"}, {"active", false}, {"children", {Button("A", 0), Button("B", 3, false)}}},
                    Button("C", 1)}}}}}},
              {{"name", "Hint"},
               {"components", {{{"type", "Pointer"}, {"target", "Canvas/Grid/Row/A/Picture"}}}}}}}};
}

TEST(GridPool, NumbersEveryPoolButtonInHierarchyOrderAndNamesItsPicture) {
    Json scene = Scene();
    catalogue::GridPoolReport report;
    std::string error;
    ASSERT_TRUE(catalogue::numberGridPool(scene, "Canvas/Grid", false, report, error)) << error;
    EXPECT_EQ(4, report.buttons);
    const Json& grid = scene["objects"][0]["children"][0]["children"];
    // Numbers follow a depth-first walk: TakeOff 0, A 1, B 2, C 3. Hidden buttons count because
    // the flag passed is false.
    EXPECT_EQ(0, grid[0]["components"][1]["ID"]);
    EXPECT_EQ(1, grid[1]["children"][0]["components"][1]["ID"]);
    EXPECT_EQ(2, grid[1]["children"][1]["components"][1]["ID"]);
    EXPECT_EQ(3, grid[2]["components"][1]["ID"]);
    EXPECT_EQ("Item 0", grid[0]["children"][0]["name"]);
    EXPECT_EQ("Item 2", grid[1]["children"][1]["children"][0]["name"]);
    EXPECT_EQ("Lock", grid[2]["children"][1]["name"]) << "only the first child is the picture";
    EXPECT_EQ("Canvas/Grid/Row/A/Item 1", scene["objects"][1]["components"][0]["target"]) << "references follow the rename";

    // A second run finds nothing to do.
    catalogue::GridPoolReport again;
    // Uses the scene already changed above, so numbering must be repeatable without further edits.
    ASSERT_TRUE(catalogue::numberGridPool(scene, "Canvas/Grid", false, again, error));
    EXPECT_TRUE(again.changes.empty());
}

TEST(GridPool, WithActiveOnlyHiddenButtonsAreLeftAlone) {
    Json scene = Scene();
    catalogue::GridPoolReport report;
    std::string error;
    ASSERT_TRUE(catalogue::numberGridPool(scene, "Canvas/Grid", true, report, error));
    // A is active itself but sits in the hidden Row, so it does not count. TakeOff gets 0 and C
    // gets 1, while B keeps its old 3.
    EXPECT_EQ(2, report.buttons);
    const Json& grid = scene["objects"][0]["children"][0]["children"];
    EXPECT_EQ(1, grid[2]["components"][1]["ID"]);
    EXPECT_EQ(3, grid[1]["children"][1]["components"][1]["ID"]);
    EXPECT_FALSE(catalogue::numberGridPool(scene, "Canvas/Nope", false, report, error));
    EXPECT_NE(std::string::npos, error.find("Canvas/Nope"));
}

TEST(GridPool, TheGameplaySceneIsNumbered) {
    const std::string file = std::string(STYLEDUEL_TOOLS_CONTENT_ROOT) + "/scenes/GamePlayScene.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json scene = Json::parse(text.str());
    catalogue::GridPoolReport report;
    std::string error;
    ASSERT_TRUE(catalogue::numberGridPool(scene, "Canvas/GameplayUI/DownGrid", false, report, error)) << error;
    EXPECT_GE(report.buttons, 17);
    // The message is evaluated only on failure, when the list has a first entry to show.
    EXPECT_TRUE(report.changes.empty()) << report.changes.front();
}

TEST(GridPool, ShortValuesStayOnOneLine) {
    Json doc = {{"objects", {{{"name", "A"}, {"position", {1, 2.5, 0}}, {"children", Json::array()}}}}};
    EXPECT_EQ("{\"objects\": [{\"name\": \"A\", \"position\": [1, 2.5, 0], \"children\": []}]}\n",
              catalogue::formatContent(doc));
    Json wide = {{"objects", Json::array()}};
    for (int i = 0; i < 8; ++i) wide["objects"].push_back({{"name", "Object number " + std::to_string(i)}});
    const std::string text = catalogue::formatContent(wide);
    // Too long for one line, the outer object and the array break open, while each short entry
    // stays whole.
    EXPECT_EQ(0u, text.find("{\n  \"objects\": [\n    {\"name\": \"Object number 0\"},\n"));
    // Layout must not alter the data.
    EXPECT_EQ(wide, Json::parse(text));
}

}  // namespace
