/*
 * Checks the easing functions that turn progress from 0 to 1 into eased progress, and their lookup
 * by name. A parameterised test runs the shared rules over the kAll list, while the plain tests
 * pin down single values, overshoot and the refusal of unknown names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Easing.h"

using engine::Ease;
namespace Easing = engine::Easing;

namespace {

// The parameterised test covers what is listed here, so a new ease must be added by hand.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,     Ease::OutBack,     Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,  Ease::InOutBounce,
};

class EveryEase : public testing::TestWithParam<Ease> {};

}  // namespace

// The end values matter because a tween has to begin at its start and finish at its target,
// whatever the curve does between.
TEST_P(EveryEase, StartsAtZeroEndsAtOneAndKeepsItsName) {
    const Ease ease = GetParam();
    EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-6);
    Ease parsed{};
    ASSERT_TRUE(Easing::Parse(Easing::Name(ease), parsed));
    EXPECT_EQ(parsed, ease);
}

// The ease's name becomes part of the test name, so names must be unique and made of characters
// the framework accepts there.
INSTANTIATE_TEST_SUITE_P(Easing, EveryEase, testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(Easing::Name(info.param)); });

TEST(Easing, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // For example, InOutQuad is 2t² in its first half, so 0.25 gives 0.125, and 1 - 2(1 - t)² in
    // its second, so 0.75 gives 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5) << Easing::Name(c.ease) << " at " << c.t;
}

// These curves leave the range 0 to 1 between their ends, so a caller must not assume or clamp to
// it.
TEST(Easing, BackAndElasticOvershootOnTheWay) {
    EXPECT_GT(Easing::OutBack(0.7f), 1.0f);
    EXPECT_LT(Easing::InBack(0.3f), 0.0f);
    EXPECT_GT(Easing::OutElastic(0.1f), 1.0f);
}

TEST(Easing, UnknownNameIsRefused) {
    // Set beforehand to show that a failed Parse leaves its output untouched.
    Ease e = Ease::Linear;
    EXPECT_FALSE(Easing::Parse("outquad", e));
    EXPECT_EQ(e, Ease::Linear);
}
