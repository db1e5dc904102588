/*
 * Provides the vectors, colours, rectangles and 4x4 matrices used for placing and projecting
 * things, with a few interpolation helpers. Matrices act on column vectors, so in a product the
 * rightmost factor applies first. The matrix builders start from the identity and overwrite only
 * the entries that differ. Rectangles are carried through a matrix by their corners and come back
 * as axis-aligned bounds.
 */
#pragma once
// Small value types for 2D/3D math. Matrices are column-major (m[column * 4 + row]),
// as OpenGL expects them.

#include <array>
#include <cmath>
#include <iterator>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // The operand is taken by value, so v += v works.
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Colour with float channels 0..1 (may exceed 1 in float targets).
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Maps 0..255 to 0..1, so 51 gives 0.2; values outside the range are not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside, so a point on the border shared by two rectangles is in
        // both. A rectangle of zero size still contains its corner, while one with a negative
        // width or height contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Mat4 {
    // The default is the identity, which the builders below rely on. The numbers are listed column
    // by column.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Translation sits in the last column: at(0, 3) is m[12].
    constexpr float& at(int row, int column) { return m[column * 4 + row]; }
    constexpr float at(int row, int column) const { return m[column * 4 + row]; }

    static constexpr Mat4 Identity() { return {}; }
    static constexpr Mat4 Translate(Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static constexpr Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    // Rotation about the z axis, counter-clockwise for positive degrees.
    static Mat4 RotateZ(float degrees) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        Mat4 r;
        // At 90 degrees c is about 0 and s is 1, so (1, 0) goes to (0, 1).
        r.at(0, 0) = c;
        r.at(0, 1) = -s;
        r.at(1, 0) = s;
        r.at(1, 1) = c;
        return r;
    }
    // Orthographic projection mapping the box to clip space (-1..1); near/far along -z
    // as in OpenGL.
    static constexpr Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Mat4 r;
        // Each axis is scaled to a length of 2 and then shifted to centre on 0. With left 0 and
        // right 800, x = 800 gives 2 - 1 = 1 and x = 0 gives -1. The two limits of an axis must
        // differ, or this divides by zero.
        r.at(0, 0) = 2 / (right - left);
        r.at(1, 1) = 2 / (top - bottom);
        // The minus sign makes z = -zNear land on -1 and z = -zFar on 1.
        r.at(2, 2) = -2 / (zFar - zNear);
        r.at(0, 3) = -(right + left) / (right - left);
        r.at(1, 3) = -(top + bottom) / (top - bottom);
        r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }
    static Mat4 TRS(Vec3 t, float rotationZDegrees, Vec3 s) {
        // Scales first, then rotates, then moves. With scale 2, 90 degrees and translation (5, 0),
        // the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2). Another order would scale or
        // rotate the translation as well.
        return Translate(t) * RotateZ(rotationZDegrees) * Scale(s);
    }

    // The result applies `o` first and this matrix second. It is collected in a separate matrix,
    // so an operand may be the assignment target, as in a = a * b.
    constexpr Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += at(row, k) * o.at(k, c);
                r.at(row, c) = sum;
            }
        return r;
    }
    constexpr Vec3 MultiplyPoint(Vec3 p) const {
        // For the translations, rotations, scales and orthographic projections built here w is 1,
        // so the division is skipped. A w of 0 has no finite point, and the undivided result is
        // returned instead.
        const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        Vec3 r{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
               at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
               at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
        return w != 0 && w != 1 ? r / w : r;
    }
    // For directions and offsets: the translation column is left out and there is no division by
    // w.
    constexpr Vec3 MultiplyVector(Vec3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    // General inverse (cofactor expansion); returns identity for a singular matrix.
    Mat4 Inverse() const;
};

// The axis-aligned bounds of points.
template <class Points> Rect BoundsOf(const Points& points) {
    // The first point seeds all four limits, so there must be at least one. Starting from 0
    // instead would pull the origin into the bounds.
    auto it = std::begin(points);
    float minX = it->x, maxX = it->x, minY = it->y, maxY = it->y;
    for (; it != std::end(points); ++it) {
        minX = it->x < minX ? it->x : minX;
        maxX = it->x > maxX ? it->x : maxX;
        minY = it->y < minY ? it->y : minY;
        maxY = it->y > maxY ? it->y : maxY;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The axis-aligned bounds of a rectangle carried through a matrix.
inline Rect TransformedBounds(const Mat4& m, const Rect& r) {
    // All four corners are needed because a rotation can make any of them the extreme one. A unit
    // square at the origin turned by 45 degrees spans x from about -0.707 to 0.707 and y from 0 to
    // 1.414. The resulting z is dropped.
    const Vec3 corners[] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0}),
                            m.MultiplyPoint({r.x, r.y + r.height, 0}),
                            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0})};
    return BoundsOf(corners);
}

constexpr float Lerp(float a, float b, float t) {
    // t is not clamped, so values outside 0..1 extrapolate: Lerp(10, 20, 1.5) gives 25.
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr float Clamp(float v, float lo, float hi) {
    // A NaN fails both comparisons and is returned unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
// A straight step from `from` towards `to` of at most `maxStep`; lands exactly on `to`
// when it is that close, so motions built on it end on their target.
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The zero test protects the division below when maxStep is negative and the points coincide.
    if (length <= maxStep || length == 0)
        return to;
    // From (0, 0) to (3, 4) the length is 5, so a step of 2 ends at (1.2, 1.6).
    return {from.x + dx / length * maxStep, from.y + dy / length * maxStep};
}

} // namespace engine
