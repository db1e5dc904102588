#include "Board/JointMask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using engine::Vec2;

namespace {

// A tab: where it leaves the edge (+-shoulder), its neck (half-width and height of the
// narrowest point) and its knob (an ellipse of radii rx, ry centred at cx, cy; cx != 0
// leans it). `lead` is how far the outline runs along the edge before it turns up.
struct Tab {
    float shoulder, neck, neckHeight, rx, ry, cx, cy, lead;
};

constexpr std::array<Tab, JointMask::kShapes> kTabs{{
    {},                                                            // flat
    {0.26f, 0.062f, 0.075f, 0.125f, 0.125f, 0.0f, 0.20f, 0.20f},   // round
    {0.28f, 0.070f, 0.065f, 0.150f, 0.110f, -0.03f, 0.18f, 0.22f}, // wide and low, leaning back
    {0.24f, 0.055f, 0.085f, 0.100f, 0.140f, 0.03f, 0.215f, 0.18f}, // tall oval, leaning forward
}};

// Hermite tangent length of a quarter ellipse: 3 x the cubic Bezier's 0.5523.
constexpr float kQuarter = 1.657f;
constexpr int kSamplesPerSpan = 48;

struct Key {
    Vec2 point, tangent;
};

std::array<Key, 7> Keys(const Tab& t) {
    const float neckLift = 0.9f * (t.cy - t.neckHeight);
    return {{
        {{-t.shoulder, 0}, {t.lead, 0}},
        {{t.cx - t.neck, t.neckHeight}, {0, neckLift}},
        {{t.cx - t.rx, t.cy}, {0, kQuarter * t.ry}},
        {{t.cx, t.cy + t.ry}, {kQuarter * t.rx, 0}},
        {{t.cx + t.rx, t.cy}, {0, -kQuarter * t.ry}},
        {{t.cx + t.neck, t.neckHeight}, {0, -neckLift}},
        {{t.shoulder, 0}, {t.lead, 0}},
    }};
}

Vec2 Hermite(const Key& from, const Key& to, float u) {
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return from.point * h00 + from.tangent * h10 + to.point * h01 + to.tangent * h11;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float u = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * u).Length();
}

// Where the outline crosses the horizontal line at height e, left to right. Between the
// first and second crossing, the third and fourth and so on, the line is inside the
// outline closed along the edge.
std::vector<float> Crossings(const std::vector<Vec2>& outline, float e) {
    std::vector<float> xs;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const Vec2 a = outline[i - 1], b = outline[i];
        if ((a.y <= e) != (b.y <= e))
            xs.push_back(a.x + (e - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

bool InsideOutline(const std::vector<Vec2>& outline, Vec2 p) {
    const auto xs = Crossings(outline, p.y);
    return (std::lower_bound(xs.begin(), xs.end(), p.x) - xs.begin()) % 2 == 1;
}

float TexelCentre(int i) {
    return (static_cast<float>(i) + 0.5f) / JointMask::kResolution - 0.5f;
}

// The whole boundary of the half-plane plus the tab across the mask and a band beyond.
std::vector<Vec2> Boundary(const std::vector<Vec2>& outline) {
    const float reach = 0.5f + JointMask::kBand;
    std::vector<Vec2> boundary{{-reach, 0}};
    boundary.insert(boundary.end(), outline.begin(), outline.end());
    boundary.push_back({reach, 0});
    return boundary;
}

// Unsigned distances up to kBand: every boundary segment lowers the texels within
// kBand of it.
std::vector<float> BandDistances(const std::vector<Vec2>& boundary) {
    constexpr int n = JointMask::kResolution;
    std::vector<float> distance(static_cast<std::size_t>(n) * n, JointMask::kBand);
    const auto texel = [](float v) { return static_cast<int>(std::floor((v + 0.5f) * n)); };
    for (std::size_t s = 1; s < boundary.size(); ++s) {
        const Vec2 a = boundary[s - 1], b = boundary[s];
        const int x0 = std::max(0, texel(std::min(a.x, b.x) - JointMask::kBand));
        const int x1 = std::min(n - 1, texel(std::max(a.x, b.x) + JointMask::kBand));
        const int y0 = std::max(0, texel(std::min(a.y, b.y) - JointMask::kBand));
        const int y1 = std::min(n - 1, texel(std::max(a.y, b.y) + JointMask::kBand));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float& d = distance[static_cast<std::size_t>(y) * n + x];
                d = std::min(d, SegmentDistance({TexelCentre(x), TexelCentre(y)}, a, b));
            }
    }
    return distance;
}

} // namespace

std::vector<Vec2> JointMask::Outline(int shape) {
    if (shape <= 0 || shape >= kShapes)
        return {};
    const auto keys = Keys(kTabs[static_cast<std::size_t>(shape)]);
    std::vector<Vec2> outline{keys.front().point};
    for (std::size_t k = 1; k < keys.size(); ++k)
        for (int i = 1; i <= kSamplesPerSpan; ++i)
            outline.push_back(Hermite(keys[k - 1], keys[k], static_cast<float>(i) / kSamplesPerSpan));
    return outline;
}

bool JointMask::Inside(int shape, Vec2 point) {
    return point.y < 0 || (point.y > 0 && InsideOutline(Outline(shape), point));
}

std::vector<float> JointMask::DistanceField(int shape) {
    shape = std::clamp(shape, 0, kShapes - 1);
    constexpr int n = kResolution;
    const auto outline = Outline(shape);
    const auto distance = BandDistances(Boundary(outline));
    std::vector<float> rgba(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        const float e = TexelCentre(y);
        const auto xs = e < 0 ? std::vector<float>{} : Crossings(outline, e);
        std::size_t passed = 0; // crossings left of the texel
        for (int x = 0; x < n; ++x) {
            const float a = TexelCentre(x);
            while (passed < xs.size() && xs[passed] < a)
                ++passed;
            const bool inside = e < 0 || passed % 2 == 1;
            const std::size_t i = static_cast<std::size_t>(y) * n + x;
            const float d = inside ? -distance[i] : distance[i];
            std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 3, d);
            rgba[i * 4 + 3] = 1;
        }
    }
    return rgba;
}
