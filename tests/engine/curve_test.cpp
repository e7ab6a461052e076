// Animation curves: values at and between keys, tangents, clamping outside the keys.
#include <gtest/gtest.h>

#include "engine/curve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, ValuesAtAndBetweenKeys) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 1, 1, 3);
    struct Case {
        const AnimationCurve* curve;
        float t, expect;
    };
    const Case cases[] = {
        {&line, 0, 0},    {&line, 0.5f, 1},  {&line, 2, 4},     {&line, -1, 0},   {&line, 9, 4},
        {&ease, 0, 1},    {&ease, 0.5f, 2},  {&ease, 1, 3},     {&ease, 1.5f, 3}, {&ease, -0.5f, 1},
        {&ease, 0.25f, 1 + 2 * 0.15625f},  // 3s^2 - 2s^3 at a quarter
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expect, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurveTest, SmoothKeysPassThroughEveryPointFlatAtTheEnds) {
    // A falling bubble's flight: down a little, then up and away.
    AnimationCurve y = AnimationCurve::Smooth({{0, 2}, {0.2f, 1}, {0.5f, 6}});
    EXPECT_FLOAT_EQ(y.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(y.Evaluate(0.2f), 1);
    EXPECT_FLOAT_EQ(y.Evaluate(0.5f), 6);
    EXPECT_FLOAT_EQ(y.Evaluate(0.7f), 6);
    EXPECT_EQ(y.keys()[0].outTangent, 0);
    EXPECT_EQ(y.keys()[2].inTangent, 0);
    EXPECT_NEAR(y.keys()[1].inTangent, (6 - 2) / 0.5f, 1e-5f);
    // The middle key's slope carries the curve smoothly through it.
    const float before = y.Evaluate(0.19f), after = y.Evaluate(0.21f);
    EXPECT_NEAR((after - before) / 0.02f, y.keys()[1].outTangent, 0.5f);

    AnimationCurve c({{1, 5}, {0, 0}});  // keys sorted whatever the order given
    EXPECT_EQ(c.keys()[0].time, 0);
    c.AddKey(Keyframe{1, 7, 0, 0});  // same time replaces
    EXPECT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 7);
}
