#pragma once
// Points, rectangles, colours and the 3x3 matrix that places a sprite.
#include <cstdint>

struct TVec2 {
    float x = 0, y = 0;
    TVec2() = default;
    TVec2(float x_, float y_) : x(x_), y(y_) {}
    TVec2 operator+(const TVec2& o) const { return {x + o.x, y + o.y}; }
    TVec2 operator-(const TVec2& o) const { return {x - o.x, y - o.y}; }
    TVec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const TVec2& o) const { return x == o.x && y == o.y; }
};

struct TVec3 {
    float x = 0, y = 0, z = 0;
    TVec3() = default;
    TVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct TIntPoint {
    int x = 0, y = 0;
    TIntPoint() = default;
    TIntPoint(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const TIntPoint& o) const { return x == o.x && y == o.y; }
};

// Right and bottom are exclusive.
struct TIntRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    TIntRect() = default;
    TIntRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const TIntRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Colour channels 0..1.
struct TRgbaColor {
    float r = 1, g = 1, b = 1, a = 1;
    TRgbaColor() = default;
    TRgbaColor(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
};

// A 32-bit pixel, alpha in the top byte (0xAARRGGBB).
struct TPackedColor {
    uint32_t argb = 0;
    TPackedColor() = default;
    explicit TPackedColor(uint32_t v) : argb(v) {}
    uint8_t GetAlpha() const { return static_cast<uint8_t>(argb >> 24); }
    void SetAlpha(uint8_t a) { argb = (argb & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24); }
    uint8_t R() const { return static_cast<uint8_t>(argb >> 16); }
    uint8_t G() const { return static_cast<uint8_t>(argb >> 8); }
    uint8_t B() const { return static_cast<uint8_t>(argb); }
};
static_assert(sizeof(TPackedColor) == 4, "pixels are 32-bit");

// Rows 0-1 hold rotation and scale, row 2 the translation (x, y, 1). A point p maps to
// (p.x*m[0].x + p.y*m[1].x + m[2].x, p.x*m[0].y + p.y*m[1].y + m[2].y).
struct TMatrix3x3 {
    TVec3 m[3];
    TMatrix3x3() { MakeIdentity(); }
    void MakeIdentity();
    // Turns the linear rows by `radians` (clockwise on screen, y pointing down).
    void ApplyRotation(float radians);
    void ApplyScale(float s) { ApplyScale(s, s); }
    // Scales the linear rows only; the translation stays.
    void ApplyScale(float sx, float sy);
    TVec2 Transform(const TVec2& p) const;
    TMatrix3x3 operator*(const TMatrix3x3& o) const;  // this applied first, then o
    bool Invert(TMatrix3x3& out) const;
    TVec2 GetTranslation() const { return {m[2].x, m[2].y}; }
    void SetTranslation(const TVec2& t) { m[2].x = t.x; m[2].y = t.y; }
};
