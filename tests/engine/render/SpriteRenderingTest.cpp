/*
 * Checks how sprites travel from a resource file or scene JSON to draw commands. The fixture
 * writes one PNG into a temporary resource root and sets up a camera, and the tests then attach
 * sprites to objects and read what RenderFrame puts in a DrawList. Other tests follow the sprite
 * reference itself through loading, saving and copying. The root and the sprite cache are shared
 * by the whole process, so the fixture resets both before and after a test.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetTestKit.h"

using engine::DrawCommand;
using engine::DrawList;
using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;

namespace fs = std::filesystem;

/// Sprites from a private resource folder: "Test/wide" is 100 x 50 pixels.
class SpriteRenderingTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        previousRoot = engine::Resources::Root();
        // The process id keeps test processes that run side by side from writing to, or deleting,
        // one another's folder.
        resourceDir = fs::temp_directory_path() / ("styleduel-sprites-" + std::to_string(::getpid()));
        fs::create_directories(resourceDir / "Test");
        std::vector<unsigned char> pixels(100 * 50 * 4, 200);
        stbi_write_png((resourceDir / "Test" / "wide.png").string().c_str(), 100, 50, 4, pixels.data(), 100 * 4);
        engine::Resources::SetRoot(resourceDir);
        // Sprites are shared by path, so one cached under the previous root could otherwise answer
        // for "Test/wide" here.
        Sprite::ClearCache();
        auto* camera = scene().CreateObject("Main Camera");
        camera->tag("MainCamera");
        camera->transform().position({0, 0, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize(5);
    }
    // Empties the cache again before the old root returns, so that no later test is handed a
    // sprite whose file is deleted here.
    void TearDown() override {
        Sprite::ClearCache();
        engine::Resources::SetRoot(previousRoot);
        fs::remove_all(resourceDir);
        WidgetTest::TearDown();
    }

    SpriteRenderer* MakeSprite(const std::string& name, int order, GameObject* parent = nullptr) {
        auto* renderer = scene().CreateObject(name, parent)->AddComponent<SpriteRenderer>();
        renderer->sprite(Sprite::Load("Test/wide"));
        renderer->sortingOrder(order);
        return renderer;
    }

    fs::path previousRoot, resourceDir;
};

// Only alpha tells the sprites apart in the list: Front is drawn at 0.5, the others at 1. Back and
// BackChild share order 0, so the hierarchy decides between them.
TEST_F(SpriteRenderingTest, SpritesDrawBySortingOrderThenHierarchyOrderBeneathTheCanvases) {
    GameObject* canvas = MakeCanvas();
    MakeWidget(canvas, "Panel", {0, 0}, {100, 100})->AddComponent<engine::Image>();
    MakeSprite("Front", 2)->color({1, 1, 1, 0.5f});
    SpriteRenderer* back = MakeSprite("Back", 0);
    MakeSprite("BackChild", 0, back->gameObject());
    MakeSprite("Behind", -1)->gameObject()->transform().position({100, 100, 0});  // off screen

    DrawList list;
    engine::RenderFrame(list);
    ASSERT_EQ(4u, list.commands.size());
    // Back, its child, then Front; the off-screen sprite is left out; the canvas goes last.
    EXPECT_FLOAT_EQ(1, list.commands[0].color.a);
    EXPECT_FLOAT_EQ(1, list.commands[1].color.a);
    EXPECT_FLOAT_EQ(0.5f, list.commands[2].color.a);
    EXPECT_EQ(DrawCommand::Kind::Rect, list.commands[3].kind);

    // The orders are now BackChild 0, Front 2, Back 3, which puts Front at index 1. Had the child
    // taken over its parent's 3, Front would have come first.
    back->sortingOrder(3);
    engine::RenderFrame(list);
    EXPECT_FLOAT_EQ(0.5f, list.commands[1].color.a) << "the child keeps its own order";
}

TEST_F(SpriteRenderingTest, ASpriteHangsFromItsPivotAtItsWorldPlace) {
    SpriteRenderer* renderer = MakeSprite("Wide", 0);
    DrawList list;
    engine::RenderFrame(list);
    // 100 x 50 pixels at 100 per unit is 1 x 0.5 units; the camera shows 192 pixels per unit.
    const DrawCommand& centred = list.commands.at(0);
    EXPECT_EQ(DrawCommand::Kind::Picture, centred.kind);
    EXPECT_FLOAT_EQ(540 - 96, centred.dest.x);
    EXPECT_FLOAT_EQ(960 - 48, centred.dest.y);
    EXPECT_FLOAT_EQ(192, centred.dest.w);
    EXPECT_FLOAT_EQ(96, centred.dest.h);

    // A lower-left pivot, mirrored by a negative scale, turned a quarter.
    renderer->sprite(Sprite::Create(Sprite::Load("Test/wide")->picture(), 100, {0, 0}));
    renderer->gameObject()->transform().position({1, 1, 0});
    renderer->gameObject()->transform().localScale({-1, 2, 1});
    renderer->gameObject()->transform().localRotation(90);
    // The call replaces the list's contents, so the reference taken from the first frame must not
    // be read after it.
    engine::RenderFrame(list);
    // The destination counts y downwards, so a pivot at the sprite's lower edge becomes pivot.y 1,
    // and the mirroring moves pivot.x from 0 to 1. The height is 0.5 units x scale 2 x 192 = 192
    // pixels. Wherever the rectangle starts, its pivot point must land on world (1, 1), one unit
    // right of and above the screen's centre.
    const DrawCommand& turned = list.commands.at(0);
    EXPECT_TRUE(turned.flipX);
    EXPECT_FALSE(turned.flipY);
    EXPECT_FLOAT_EQ(90, turned.rotation);
    EXPECT_FLOAT_EQ(1, turned.pivot.x);
    EXPECT_FLOAT_EQ(1, turned.pivot.y);
    EXPECT_FLOAT_EQ(192, turned.dest.h);
    EXPECT_FLOAT_EQ(540 + 192, turned.dest.x + turned.pivot.x * turned.dest.w);
    EXPECT_FLOAT_EQ(960 - 192, turned.dest.y + turned.pivot.y * turned.dest.h);
}

TEST_F(SpriteRenderingTest, SpriteFieldsReadAndWritePicturePaths) {
    const char* scene = R"({"objects": [{"name": "Shirt", "components": [
        {"type": "SpriteRenderer", "sprite": "Test/wide", "sortingOrder": 4, "color": "#FF000080"}]}]})";
    std::string error;
    auto loaded = engine::SceneLoader::BuildScene(engine::Json::parse(scene), "S", 0, "s.json", error);
    ASSERT_TRUE(loaded) << error;
    auto* renderer = loaded->FindByPath("Shirt")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ("Test/wide", renderer->sprite()->path());
    EXPECT_EQ(Sprite::Load("Test/wide"), renderer->sprite()) << "sprites are shared by path";
    EXPECT_EQ(4, renderer->sortingOrder());
    EXPECT_EQ("Test/wide", engine::SceneLoader::Serialize(loaded->FindByPath("Shirt"))["components"][0]["sprite"]);

    const char* missing = R"({"objects": [{"name": "Shirt", "components": [
        {"type": "SpriteRenderer", "sprite": "Test/none"}]}]})";
    // A sprite that can't be found fails the whole build instead of leaving an empty renderer, and
    // the error has to name both the path and the field.
    EXPECT_FALSE(engine::SceneLoader::BuildScene(engine::Json::parse(missing), "S", 0, "s.json", error));
    EXPECT_NE(std::string::npos, error.find("Test/none")) << error;
    EXPECT_NE(std::string::npos, error.find("sprite")) << error;
}

TEST_F(SpriteRenderingTest, ACopyOfALiveObjectKeepsASpriteMadeByCode) {
    SpriteRenderer* original = MakeSprite("Original", 0);
    // This sprite has its own scale and pivot, unlike the shared one that Load returns for the
    // same picture. A copy made by way of the path alone would lose them, so the test asks for the
    // very same sprite.
    original->sprite(Sprite::Create(Sprite::Load("Test/wide")->picture(), 50, {0, 1}));
    GameObject* copy = engine::SceneLoader::Instantiate(original->gameObject());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(original->sprite(), copy->GetComponent<SpriteRenderer>()->sprite());
}
