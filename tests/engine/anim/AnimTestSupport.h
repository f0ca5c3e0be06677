#pragma once

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "support/EngineTest.h"

/// A component with an alpha, for fades and alpha tracks.
struct AlphaProbe : engine::Component, engine::AlphaTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

/// A clean engine with no tween left over from an earlier test.
class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Tween::KillAll();
    }
    void TearDown() override {
        engine::Tween::KillAll();
        EngineTest::TearDown();
    }
};
