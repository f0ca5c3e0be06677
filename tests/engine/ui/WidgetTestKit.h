#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

/// Widget tests: an engine test with a portrait reference screen and pointer helpers that feed
/// one pointer edge per frame, as a front end does.
class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        EngineTest::TearDown();
    }

    engine::Scene& scene() { return *engine::Runtime::ActiveScene(); }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* root = scene().CreateObject(name);
        root->AddComponent<engine::Canvas>()->sortingOrder(sortingOrder);
        return root;
    }

    /// A widget under `parent` with the given anchors (both at `anchor` unless `anchorMax` is
    /// set), pivot, anchored position and size delta.
    engine::GameObject* MakeWidget(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f},
                                   engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* object = scene().CreateObject(name, parent);
        auto* rt = object->AddComponent<engine::RectTransform>();
        rt->anchorMin(anchor);
        rt->anchorMax(anchor);
        rt->pivot(pivot);
        rt->sizeDelta(size);
        rt->anchoredPosition(position);
        return object;
    }

    static engine::RectTransform* RT(engine::GameObject* object) { return object->GetComponent<engine::RectTransform>(); }

    /// The screen point at canvas point `p`.
    static engine::Vector2 At(engine::Vector2 canvasPoint) { return engine::Canvas::CanvasToScreen(canvasPoint); }
    /// The centre of an object on the screen.
    static engine::Vector2 CentreOf(const engine::GameObject* object) {
        auto rect = engine::ScreenRectOf(object);
        return rect ? rect->center() : engine::Vector2{-1, -1};
    }

    static void Down(engine::Vector2 screen) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerButton(screen, true);
        Step();
    }
    static void Up(engine::Vector2 screen) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerButton(screen, false);
        Step();
    }
    static void MoveHeld(engine::Vector2 screen) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerMove(screen);
        Step();
    }
    static void Tap(engine::Vector2 screen) {
        Down(screen);
        Up(screen);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, releases there.
    static void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveHeld(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
};
