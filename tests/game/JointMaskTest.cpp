#include "Board/JointMask.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float u = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (ap - ab * u).Length();
}

// Width of the tab at height e: from its leftmost to its rightmost crossing.
float WidthAt(const std::vector<Vec2>& outline, float e) {
    float left = 1, right = -1;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const Vec2 a = outline[i - 1], b = outline[i];
        if ((a.y <= e) == (b.y <= e))
            continue;
        const float x = a.x + (e - a.y) / (b.y - a.y) * (b.x - a.x);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return right - left;
}

// The outline with the straight edge on both sides: everything the half-plane plus the
// tab is bounded by within the mask.
std::vector<Vec2> Boundary(int shape) {
    std::vector<Vec2> boundary{{-1, 0}};
    const auto outline = JointMask::Outline(shape);
    boundary.insert(boundary.end(), outline.begin(), outline.end());
    boundary.push_back({1, 0});
    return boundary;
}

float TexelCentre(int i) {
    return (static_cast<float>(i) + 0.5f) / JointMask::kResolution - 0.5f;
}

} // namespace

TEST(JointMask, TabsAreSmoothSimpleKnobsOnANeckInsideTheirSidesTriangle) {
    EXPECT_TRUE(JointMask::Outline(0).empty());
    for (int shape = 1; shape < JointMask::kShapes; ++shape) {
        SCOPED_TRACE(shape);
        const auto outline = JointMask::Outline(shape);
        ASSERT_GT(outline.size(), 20u);
        // Leaves the straight edge on the left and rejoins it on the right.
        EXPECT_EQ(outline.front().y, 0);
        EXPECT_EQ(outline.back().y, 0);
        EXPECT_LT(outline.front().x, -0.15f);
        EXPECT_GT(outline.back().x, 0.15f);
        // ... along the edge's own direction, so the side has no corner there either.
        for (const Vec2 step : {outline[1] - outline[0], outline.back() - outline[outline.size() - 2]})
            EXPECT_LT(std::abs(std::atan2(step.y, step.x)), 12 * kPi / 180);
        float height = 0;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec2 p = outline[i];
            height = std::max(height, p.y);
            EXPECT_GE(p.y, 0) << i;
            // Clear of the triangles of the neighbouring sides, with a margin for the ramp.
            EXPECT_LE(std::abs(p.x) + p.y, 0.43f) << i;
            if (i >= 2) {
                // Smooth: no corner anywhere, not even where it meets the edge.
                const Vec2 u = outline[i - 1] - outline[i - 2], v = p - outline[i - 1];
                const float turn = std::atan2(Cross(u, v), u.x * v.x + u.y * v.y);
                EXPECT_LT(std::abs(turn), 12 * kPi / 180) << i;
            }
        }
        for (std::size_t i = 1; i < outline.size(); ++i)
            for (std::size_t j = i + 2; j < outline.size(); ++j)
                EXPECT_FALSE(SegmentsCross(outline[i - 1], outline[i], outline[j - 1], outline[j]))
                    << i << " " << j;
        EXPECT_GT(height, 0.25f);
        // A round knob on a narrower neck.
        float neck = 1, knob = 0;
        for (float e = 0.04f; e < height - 0.02f; e += 0.005f) {
            const float w = WidthAt(outline, e);
            if (e < height / 2)
                neck = std::min(neck, w);
            else
                knob = std::max(knob, w);
        }
        EXPECT_GT(knob, 1.4f * neck);
        EXPECT_GT(knob, 0.18f);
    }
}

TEST(JointMask, TheThreeTabsAreDifferentShapes) {
    for (int a = 1; a < JointMask::kShapes; ++a)
        for (int b = a + 1; b < JointMask::kShapes; ++b) {
            // Farthest any point of one outline lies from the other outline.
            float farthest = 0;
            const auto from = JointMask::Outline(a), to = JointMask::Outline(b);
            for (const Vec2 p : from) {
                float nearest = 1;
                for (std::size_t i = 1; i < to.size(); ++i)
                    nearest = std::min(nearest, SegmentDistance(p, to[i - 1], to[i]));
                farthest = std::max(farthest, nearest);
            }
            EXPECT_GT(farthest, 0.02f) << a << " and " << b;
        }
}

TEST(JointMask, FieldHoldsTheSignedDistanceToTheOutlineWithinItsBand) {
    constexpr int n = JointMask::kResolution;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> texel(0, n - 1);
    for (int shape = 0; shape < JointMask::kShapes; ++shape) {
        SCOPED_TRACE(shape);
        const auto field = JointMask::DistanceField(shape);
        ASSERT_EQ(field.size(), static_cast<std::size_t>(n) * n * 4);
        const auto boundary = Boundary(shape);
        int inBand = 0;
        for (int k = 0; k < 400; ++k) {
            const int x = texel(random), y = texel(random);
            const Vec2 p{TexelCentre(x), TexelCentre(y)};
            float distance = 1;
            for (std::size_t i = 1; i < boundary.size(); ++i)
                distance = std::min(distance, SegmentDistance(p, boundary[i - 1], boundary[i]));
            const float expected =
                (JointMask::Inside(shape, p) ? -1.0f : 1.0f) * std::min(distance, JointMask::kBand);
            const std::size_t at = (static_cast<std::size_t>(y) * n + x) * 4;
            EXPECT_NEAR(field[at], expected, 1e-5f) << p.x << ", " << p.y;
            EXPECT_EQ(field[at + 3], 1.0f);
            inBand += distance < JointMask::kBand;
        }
        EXPECT_GT(inBand, 20) << "the sample reached the outline's neighbourhood";
    }
    // The flat side is the straight edge.
    const auto flat = JointMask::DistanceField(0);
    EXPECT_NEAR(flat[(static_cast<std::size_t>(n / 2) * n + 7) * 4], TexelCentre(n / 2), 1e-6f);
}
