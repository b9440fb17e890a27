/*
 * Checks how a draw description is filled in and how Combine joins a child's description to its
 * parent's, on plain values with no display opened. Combine takes the child, the result and the
 * parent, in that order. Transforms and alphas multiply, the parent's low flag bits are mixed in
 * by XOR, and the blend mode is the child's unless it has none.
 */
#include <gtest/gtest.h>

#include "platform/video/TDrawSpec.h"

TEST(DrawSpec, ConstructorSetsEveryField) {
    const TDrawSpec s(TVec2(10, 20), 0.5f, 2.0f, 3);
    EXPECT_FLOAT_EQ(s.transform.m[0].x, 2);
    EXPECT_FLOAT_EQ(s.transform.m[0].y, 0);
    EXPECT_FLOAT_EQ(s.transform.m[1].x, 0);
    EXPECT_FLOAT_EQ(s.transform.m[1].y, 2);
    EXPECT_FLOAT_EQ(s.transform.m[2].x, 10);
    EXPECT_FLOAT_EQ(s.transform.m[2].y, 20);
    EXPECT_FLOAT_EQ(s.transform.m[2].z, 1);
    EXPECT_EQ(s.pivot, TVec2(0, 0));
    EXPECT_FLOAT_EQ(s.tint.r, 1);
    EXPECT_FLOAT_EQ(s.tint.a, 1);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_EQ(s.source, TIntRect(0, 0, 0, 0));
    EXPECT_EQ(s.flags, 3);
    // -1 stands for no blend mode of its own; Combine then takes the parent's.
    EXPECT_EQ(s.blendMode, -1);
}

TEST(DrawSpec, CombineMultipliesTransformsChildFirst) {
    TDrawSpec parent(TVec2(100, 50), 0.5f, 2.0f);
    TDrawSpec child(TVec2(10, 0), 0.5f);
    TDrawSpec out;
    TDrawSpec::Combine(child, out, parent);
    // The child's offset is scaled by the parent, then moved by the parent's translation.
    const TVec2 p = out.transform.Transform(TVec2(1, 0));
    EXPECT_FLOAT_EQ(p.x, 100 + 2 * (10 + 1));
    EXPECT_FLOAT_EQ(p.y, 50);
    EXPECT_FLOAT_EQ(out.alpha, 0.25f);

    // Rotation of the parent turns the child's offset (clockwise, y down).
    TDrawSpec turned(TVec2(0, 0));
    // A quarter turn takes the offset (10, 0) to (0, 10); pi is rounded, hence the tolerance
    // below.
    turned.transform.ApplyRotation(3.14159265f / 2);
    TDrawSpec::Combine(child, out, turned);
    EXPECT_NEAR(out.transform.GetTranslation().x, 0, 1e-4);
    EXPECT_NEAR(out.transform.GetTranslation().y, 10, 1e-4);
}

TEST(DrawSpec, CombineBlendAndFlags) {
    struct Case { int childBlend, parentBlend, expected; };
    // Mode 0 is a real mode, so a child with 0 under a parent with 2 must keep 0.
    const Case cases[] = {{-1, 2, 2}, {0, 2, 0}, {4, -1, 4}, {-1, -1, -1}};
    for (const Case& c : cases) {
        TDrawSpec child, parent, out;
        child.blendMode = c.childBlend;
        parent.blendMode = c.parentBlend;
        TDrawSpec::Combine(child, out, parent);
        EXPECT_EQ(out.blendMode, c.expected) << c.childBlend << " under " << c.parentBlend;
    }
    // Only the parent's two low bits pass down, by XOR.
    TDrawSpec child(TVec2(), 1, 1, 1 | 4), parent(TVec2(), 1, 1, 3 | 8), out;
    // Child 5 and parent 11: 11 & 3 is 3, and 5 ^ 3 gives 6. The parent's 8 is dropped, the
    // child's 4 stays.
    TDrawSpec::Combine(child, out, parent);
    EXPECT_EQ(out.flags, (1 ^ 3) | 4);
}

TEST(DrawSpec, CombineKeepsChildFieldsAndAllowsAliasing) {
    TDrawSpec child(TVec2(5, 5), 0.5f);
    child.tint = TRgbaColor(0, 0, 0, 1);
    child.pivot = TVec2(3, 4);
    child.source = TIntRect(1, 2, 3, 4);
    TDrawSpec parent(TVec2(10, 10), 0.5f);
    parent.tint = TRgbaColor(1, 0, 0, 1);
    // The result overwrites its own input, so no child field may be read after it has been
    // replaced.
    TDrawSpec::Combine(child, child, parent);  // out is the child
    EXPECT_FLOAT_EQ(child.tint.r, 0);
    EXPECT_EQ(child.pivot, TVec2(3, 4));
    EXPECT_EQ(child.source, TIntRect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(child.alpha, 0.25f);
    EXPECT_EQ(child.GetPosition(), TVec2(15, 15));
}
