/*
 * Checks a keyframe curve from two sides: the value it gives at a time, and its reading from and
 * writing to JSON. Evaluation is compared with the closed formulas of cubic segments, including
 * times outside the keys and a curve without keys. The JSON tests go through ReadCurve, which
 * calls the field codec directly, so no scene is needed.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Json;
using engine::Keyframe;

namespace {

// Collects the codec's messages in the caller's vector, so a test can check both the result and
// that a failure was reported.
bool ReadCurve(const Json& j, AnimationCurve& out, std::vector<std::string>& errors) {
    engine::LoadContext ctx;
    ctx.errors = &errors;
    return engine::FieldCodec<AnimationCurve>::Read(j, out, ctx);
}

}  // namespace

TEST(AnimationCurve, EaseInOutIsSmoothstepBetweenItsKeys) {
    AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6) << t;
    // Time 3 is halfway between keys 2 and 4, and smoothstep is 0.5 there, so the value is halfway
    // from 10 to 20.
    AnimationCurve scaled = AnimationCurve::EaseInOut(2, 10, 4, 20);
    EXPECT_NEAR(scaled.Evaluate(3), 15, 1e-5);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndIsZeroWithout) {
    AnimationCurve c = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(99), 6);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Slope 1 at both ends of a unit segment is the straight line; steeper tangents bulge.
    AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6);
    // A key is time, value, incoming tangent, outgoing tangent. With slope 3 at both ends the
    // curve gives 0.4375 at 0.25, above the straight line, yet still crosses 0.5 in the middle by
    // symmetry.
    AnimationCurve bulge({{0, 0, 0, 3}, {1, 1, 3, 0}});
    EXPECT_NEAR(bulge.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_GT(bulge.Evaluate(0.25f), 0.25f);
    // Three keys: each segment uses its own neighbours, keys added out of order are sorted.
    AnimationCurve peak;
    peak.AddKey(1, 0);
    peak.AddKey(0, 0);
    peak.AddKey(0.5f, 1);
    EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 1);
    EXPECT_NEAR(peak.Evaluate(0.25f), 0.5f, 1e-6);
    EXPECT_NEAR(peak.Evaluate(0.75f), 0.5f, 1e-6);
}

TEST(AnimationCurve, ReadsKeysAsListsOrObjectsAndWritesThemBack) {
    std::vector<std::string> errors;
    AnimationCurve a, b, c;
    ASSERT_TRUE(ReadCurve(Json::parse(R"({"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]})"), a, errors));
    // The keys are out of order and have no tangents; equality with the first curve shows they are
    // sorted and that missing tangents count as 0.
    ASSERT_TRUE(ReadCurve(Json::parse(R"({"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]})"), b, errors));
    ASSERT_TRUE(ReadCurve(Json::parse("[[0, 0], [1, 1]]"), c, errors));
    EXPECT_EQ(a, AnimationCurve::EaseInOut(0, 0, 1, 1));
    EXPECT_EQ(b, a);
    EXPECT_EQ(c, a);

    AnimationCurve again;
    ASSERT_TRUE(ReadCurve(engine::FieldCodec<AnimationCurve>::Write(a, {}), again, errors));
    EXPECT_EQ(again, a);

    // Starts as a filled copy, so the test can tell that null empties the curve instead of leaving
    // it alone.
    AnimationCurve none = a;
    ASSERT_TRUE(ReadCurve(nullptr, none, errors));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(errors.empty());
}

TEST(AnimationCurve, MalformedKeysAreErrors) {
    // In order: too few numbers, too many, a missing value, an unknown key field, an unknown curve
    // field, and JSON that is no curve at all.
    for (const char* text : {R"({"keys": [[0]]})", R"({"keys": [[0, 1, 2, 3, 4]]})", R"({"keys": [{"time": 0}]})",
                             R"({"keys": [{"time": 0, "value": 1, "weight": 2}]})", R"({"points": []})", "3"}) {
        std::vector<std::string> errors;
        AnimationCurve c;
        EXPECT_FALSE(ReadCurve(Json::parse(text), c, errors)) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}
