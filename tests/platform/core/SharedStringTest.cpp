/*
 * Checks how strings are read as numbers, searched, cut and formatted, and how a matrix moves a
 * point and its inverse brings it back.
 */
#include <gtest/gtest.h>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

TEST(SharedString, ToIntReadsSignAndStopsAtJunk) {
    struct Case { const char* text; int value; };
    // Numbers too large for an int stop at its limits. The lowest int is written as a subtraction
    // because 2147483648 is not an int literal.
    const Case cases[] = {{"42", 42}, {"-7", -7}, {"+3", 3}, {"  12x", 12}, {"", 0}, {"abc", 0},
                          {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(TSharedString(c.text).ToInt(), c.value) << c.text;
}

TEST(SharedString, FindSubStringAndFormat) {
    TSharedString s("disguise_1_1.cfg");
    EXPECT_EQ(s.Find("disguise"), 0);
    EXPECT_EQ(s.Find("gadget"), -1);
    EXPECT_EQ(s.FindChar('_'), 8);
    // The search starts at index 9, past the underscore at 8, and the answer still counts from the
    // start of the string.
    EXPECT_EQ(s.FindChar('_', 9), 10);
    EXPECT_EQ(s.SubString(9, 3), TSharedString("1_1"));
    EXPECT_EQ(s.SubString(100), TSharedString(""));
    EXPECT_EQ(TSharedString::Format("%s_cam_%.2d", "a", 5), TSharedString("a_cam_05"));
    EXPECT_FLOAT_EQ(TSharedString("").ToFloat(), 0.0f);
    EXPECT_TRUE(TSharedString("a") != TSharedString("b"));
}

TEST(Matrix, RotationScaleAndInverse) {
    TMatrix3x3 m;
    m.ApplyScale(2, 3);
    m.ApplyRotation(1.5707963f);
    m.SetTranslation(TVec2(10, 20));
    // Scale acts first: (1, 0) becomes (2, 0), a quarter turn makes it (0, 2), and the translation
    // gives (10, 22). Turning first would give y = 23.
    TVec2 p = m.Transform(TVec2(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 22, 1e-4);
    TMatrix3x3 inv;
    ASSERT_TRUE(m.Invert(inv));
    TVec2 back = inv.Transform(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}
