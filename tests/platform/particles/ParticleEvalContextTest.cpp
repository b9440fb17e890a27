/*
 * Checks the value handling behind particle properties: a context that collects results of
 * different lengths, the type tags and default answers of the function base class, and a curve
 * over evenly spaced keys. The context's results lie end to end and each is known by its start and
 * length, so every push decides where the next result begins.
 */
#include <gtest/gtest.h>

#include "platform/particles/TParticleEvalContext.h"
#include "platform/particles/TParticleFunction.h"
#include "platform/particles/TParticleValues.h"

TEST(ParticleEvalContext, PushAppendsResultsEndToEnd) {
    TParticleEvalContext ctx;
    const float a[2] = {1.5f, -2.0f};
    const float b[3] = {7, 8, 9};
    ctx.Push(a, 2);
    ctx.Push(nullptr, 0);
    ctx.Push(b, 3);

    ASSERT_EQ(ctx.GetResultCount(), 3);
    EXPECT_EQ(ctx.GetResult(0).start, 0);
    EXPECT_EQ(ctx.GetResult(0).length, 2);
    EXPECT_EQ(ctx.GetResult(1).start, 2);  // the empty result still starts at the previous end
    EXPECT_EQ(ctx.GetResult(1).length, 0);
    EXPECT_EQ(ctx.GetResult(2).start, 2);
    EXPECT_EQ(ctx.GetResult(2).length, 3);
    EXPECT_FLOAT_EQ(ctx.GetValue(0, 0), 1.5f);
    EXPECT_FLOAT_EQ(ctx.GetValue(0, 1), -2.0f);
    EXPECT_FLOAT_EQ(ctx.GetValue(2, 0), 7);
    EXPECT_FLOAT_EQ(ctx.GetValue(2, 2), 9);
    // Outside a result reads 0, never a neighbour's value.
    EXPECT_FLOAT_EQ(ctx.GetValue(0, 2), 0);
    EXPECT_FLOAT_EQ(ctx.GetValue(5, 0), 0);

    ctx.Clear();
    EXPECT_EQ(ctx.GetResultCount(), 0);
    ctx.Push(b, 1);
    // Clear also rewinds the storage, so the next result starts at 0 and not behind the old
    // values.
    EXPECT_EQ(ctx.GetResult(0).start, 0);
}

TEST(ParticleEvalContext, PushCopiesTheValues) {
    TParticleEvalContext ctx;
    float v[2] = {3, 4};
    ctx.Push(v, 2);
    // Changes the source after the push; a context that kept the pointer would now read 99.
    v[0] = 99;
    EXPECT_FLOAT_EQ(ctx.GetValue(0, 0), 3);
}

namespace {
struct TTestFunction : TParticleFunction {
    // Gives the derived type a tag of its own, while it goes on answering to the tag of its base.
    TYPE_TAGGED(TTestFunction)
    TTestFunction() : TParticleFunction("dTest") {}
};
}  // namespace

TEST(ParticleFunction, BaseAnswersOnlyItsOwnTag) {
    TParticleFunction base("dBase");
    TTestFunction derived;
    EXPECT_EQ(base.TypeName(), "TParticleFunction");
    EXPECT_EQ(base.GetName(), "dBase");
    EXPECT_TRUE(base.HasTypeTag(TParticleFunction::TypeTag()));
    EXPECT_FALSE(base.HasTypeTag(TTestFunction::TypeTag()));
    EXPECT_TRUE(derived.HasTypeTag(TTestFunction::TypeTag()));
    EXPECT_TRUE(derived.HasTypeTag(TParticleFunction::TypeTag()));
    TParticleEvalContext ctx;
    // The base can be created but yields nothing: evaluation fails and it announces no values.
    EXPECT_FALSE(base.Evaluate(ctx));
    EXPECT_EQ(base.ResultSize(), 0);
}

TEST(ParticleCurve, InterpolatesEvenlySpacedKeys) {
    // Keys spread over times 0 to 1. With {0, 1, 0} the middle key sits at 0.5, so 0.75 is halfway
    // down to the last key and gives 0.5. Times outside take the nearest end key, and a curve
    // without keys gives 1.
    struct Case {
        std::vector<float> keys;
        float t, expected;
    } cases[] = {
        {{0.5f}, 0.7f, 0.5f},        {{0, 1}, 0.25f, 0.25f},     {{0, 1, 0}, 0.5f, 1.0f},
        {{0, 1, 0}, 0.75f, 0.5f},    {{2, 4}, -1.0f, 2.0f},      {{2, 4}, 3.0f, 4.0f},
        {{}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TParticleCurve(c.keys).At(c.t), c.expected) << c.t;
}
