#include "Board/JigsawCellDraw.h"
#include "Board/UIExchangePage.h"
#include "Frame/GameProcedure.h"
#include "HeadlessDevice.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Views/DrawTemplate.h"
#include "Views/TransitionScene.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using engine::Color32;
using engine::Image;

namespace {

struct Grid {
    int nx, ny;
};

constexpr Grid kGrids[] = {{6, 4}, {7, 5}, {10, 7}, {14, 10}, {20, 14}, {30, 21}, {40, 30}};

void PrintTo(const Grid& grid, std::ostream* out) {
    *out << grid.nx << " x " << grid.ny;
}

// Tabs reach no farther from their side than this (|a| + e, in cells), as the masks'
// geometry guarantees.
constexpr float kTabReach = 0.43f;

// Every pixel a different colour, so a window off by one pixel shows.
Image PatternImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 5 % 251), static_cast<std::uint8_t>(y * 7 % 251),
                            static_cast<std::uint8_t>((x + 3 * y) % 253), 255});
    return image;
}

// Side-local coordinates (along, outwards) of a cell-local point for side 0..3 (top,
// right, bottom, left), in cells.
engine::Vec2 SideLocal(int side, float s, float t) {
    switch (side) {
    case 0:
        return {s, t - 0.5f};
    case 1:
        return {-t, s - 0.5f};
    case 2:
        return {-s, -t - 0.5f};
    default:
        return {t, -s - 0.5f};
    }
}

// What a pixel centre at cell-local (s, t) must show, when that follows from the sides
// alone whatever the tab's exact curve: 0 or 255, or nothing near an outline.
std::optional<int> CertainAlpha(const JigsawCellJoint& joint, float s, float t, int cw, int ch) {
    bool inside = true;
    for (int side = 0; side < 4; ++side) {
        const float pixel = 1.5f / static_cast<float>(side % 2 == 0 ? ch : cw); // in cells
        const engine::Vec2 p = SideLocal(side, s, t);
        const bool tab = joint.joints[side] != 0 && !joint.inverts[side];
        const bool blank = joint.joints[side] != 0 && joint.inverts[side];
        if (p.y > pixel && (!tab || std::abs(p.x) + p.y > kTabReach + pixel))
            return 0;
        if (p.y > -pixel || (blank && std::abs(p.x) + std::abs(p.y) < kTabReach + pixel))
            inside = false;
    }
    return inside ? std::optional<int>(255) : std::nullopt;
}

class CutTest : public HeadlessDeviceTest<64, 64> {
protected:
    void SetUp() override {
        ASSERT_NE(engine::GraphicsDevice::Current(), nullptr);
        Game::Reset();
        DrawTemplate::Register();
        TransitionScene::Build();
        context = std::make_shared<Context>();
        GameProcedure::Instance().current().SetContext(context);
        page =
            engine::SceneObject::Create("UIExchange")->AddComponent<UIExchangePage>().ref<UIExchangePage>();
    }
    void TearDown() override { Game::Reset(); }

    std::shared_ptr<engine::Texture> Cut(const Image& picture, int nx, int ny) {
        auto texture = engine::Texture::FromImage(picture);
        context->texture = texture; // as the page does before cutting
        page->Set(nx, ny, texture);
        return texture;
    }

    std::vector<JigsawCellJoint> JointPattern() const {
        std::vector<JigsawCellJoint> joints;
        for (const auto& [index, draw] : page->cellInfos)
            joints.push_back(draw->Joints.value_or(JigsawCellJoint{}));
        return joints;
    }

    std::shared_ptr<Context> context;
    engine::Ref<UIExchangePage> page;
};

// The atlases of one cut, read back, with the layout of a picture that the grid divides.
struct Atlases {
    Image pieces;
    std::vector<float> silhouette; // RGBA, bottom row first
    int nx, ny, cw, ch;

    int Alpha(int x, int y) const { return pieces.GetPixel(x, y).a; }
    float SilhouetteAlpha(int x, int y, int channel = 3) const {
        const std::size_t row = static_cast<std::size_t>(pieces.height() - 1 - y);
        return silhouette[(row * static_cast<std::size_t>(pieces.width()) + x) * 4 + channel];
    }
    // The atlas pixel of piece (px, py) that shows picture pixel (x, y).
    std::pair<int, int> Showing(int px, int py, int x, int y) const {
        return {2 * px * cw + x - (px * cw - cw / 2), 2 * py * ch + y - (py * ch - ch / 2)};
    }
};

class CutGridTest : public CutTest, public ::testing::WithParamInterface<Grid> {};

// Along a shared side, at the picture pixels in the side's own diamond (away from the
// cell corners), the two pieces' alphas add up to one; and the piece with the tab shows
// some of it beyond its edge.
void ExpectComplementary(const Atlases& atlas, int pxA, int pyA, const JigsawCellJoint& jointA, int side) {
    const int pxB = pxA + (side == 1), pyB = pyA + (side == 2);
    const int cw = atlas.cw, ch = atlas.ch;
    const bool tabOnA = !jointA.inverts[side];
    const float margin = 2.0f / static_cast<float>(std::min(cw, ch));
    int worst = 0, tabPixels = 0;
    for (int y = pyA * ch - ch / 2; y < (pyB + 1) * ch + ch / 2; ++y)
        for (int x = pxA * cw - cw / 2; x < (pxB + 1) * cw + cw / 2; ++x) {
            const float s = (static_cast<float>(x) + 0.5f - static_cast<float>(pxA * cw + cw / 2)) / cw;
            const float t = -(static_cast<float>(y) + 0.5f - static_cast<float>(pyA * ch + ch / 2)) / ch;
            const engine::Vec2 p = SideLocal(side, s, t);
            if (std::abs(p.x) + std::abs(p.y) > 0.5f - margin)
                continue;
            const auto [ax, ay] = atlas.Showing(pxA, pyA, x, y);
            const auto [bx, by] = atlas.Showing(pxB, pyB, x, y);
            const int a = atlas.Alpha(ax, ay), b = atlas.Alpha(bx, by);
            worst = std::max(worst, std::abs(a + b - 255));
            const bool beyondOwner = tabOnA ? p.y > 1.0f / std::min(cw, ch) : p.y < -1.0f / std::min(cw, ch);
            tabPixels += beyondOwner && (tabOnA ? a : b) >= 200;
        }
    EXPECT_LE(worst, 2) << "side " << side << " of piece " << pxA << "," << pyA;
    EXPECT_GT(tabPixels, 0) << "no tab beyond side " << side << " of piece " << pxA << "," << pyA;
}

} // namespace

TEST_P(CutGridTest, CutsEveryPieceWithFittingTabsIntoBothAtlases) {
    const auto [nx, ny] = GetParam();
    constexpr int kCell = 16;
    const Image picture = PatternImage(nx * kCell, ny * kCell);
    const auto texture = Cut(picture, nx, ny);

    // One draw piece per piece, keyed by px + py * nx.
    ASSERT_EQ(page->cellInfos.size(), static_cast<std::size_t>(nx * ny));
    EXPECT_EQ(engine::SceneObject::Find("Root")->transform().childCount(), static_cast<std::size_t>(nx * ny));
    int key = 0;
    for (const auto& [index, draw] : page->cellInfos) {
        ASSERT_EQ(index, key++);
        ASSERT_TRUE(draw);
        EXPECT_EQ(draw->Info.pos, (Int2{index % nx, index / nx}));
        EXPECT_EQ(draw->Info.cellSize, (Int2{kCell, kCell}));
    }
    EXPECT_EQ(page->cellInfos.rbegin()->second->Info.pos, (Int2{nx - 1, ny - 1}));

    // Shared sides: same shape, opposite flags; border sides flat; inner sides 1..3.
    const auto joints = JointPattern();
    for (int py = 0; py < ny; ++py)
        for (int px = 0; px < nx; ++px) {
            const JigsawCellJoint& j = joints[static_cast<std::size_t>(px + py * nx)];
            const bool border[4] = {py == 0, px == nx - 1, py == ny - 1, px == 0};
            for (int side = 0; side < 4; ++side)
                if (border[side]) {
                    EXPECT_EQ(j.joints[side], 0);
                    EXPECT_FALSE(j.inverts[side]);
                } else {
                    EXPECT_GE(j.joints[side], 1);
                    EXPECT_LE(j.joints[side], 3);
                }
            if (px + 1 < nx) {
                const JigsawCellJoint& right = joints[static_cast<std::size_t>(px + 1 + py * nx)];
                EXPECT_EQ(j.joints[1], right.joints[3]);
                EXPECT_NE(j.inverts[1], right.inverts[3]);
            }
            if (py + 1 < ny) {
                const JigsawCellJoint& below = joints[static_cast<std::size_t>(px + (py + 1) * nx)];
                EXPECT_EQ(j.joints[2], below.joints[0]);
                EXPECT_NE(j.inverts[2], below.inverts[0]);
            }
        }

    // Both atlases twice the picture each way, handed over with the picture.
    const int w = picture.width(), h = picture.height();
    ASSERT_TRUE(context->destinationTexture && context->blankTexture);
    EXPECT_EQ(context->sourceTexture, texture);
    EXPECT_EQ(context->texture, texture);
    for (const auto& atlas : {context->destinationTexture, context->blankTexture}) {
        EXPECT_EQ(atlas->width(), 2 * w);
        EXPECT_EQ(atlas->height(), 2 * h);
    }
    EXPECT_EQ(context->destinationTexture->format(), engine::TextureFormat::RGBA8);
    EXPECT_EQ(context->blankTexture->format(), engine::TextureFormat::RGBA16F);

    const Atlases atlas{
        context->destinationTexture->ReadBack(), context->blankTexture->ReadFloats(), nx, ny, kCell, kCell};
    for (int py = 0; py < ny; ++py)
        for (int px = 0; px < nx; ++px) {
            SCOPED_TRACE("piece " + std::to_string(px) + "," + std::to_string(py));
            const JigsawCellJoint& joint = joints[static_cast<std::size_t>(px + py * nx)];
            // The tile's centre shows the picture at the cell's centre.
            const Color32 centre = atlas.pieces.GetPixel(2 * px * kCell + kCell, 2 * py * kCell + kCell);
            const Color32 expected = picture.GetPixel(px * kCell + kCell / 2, py * kCell + kCell / 2);
            EXPECT_LE(std::abs(centre.r - expected.r) + std::abs(centre.g - expected.g) +
                          std::abs(centre.b - expected.b),
                      3);
            EXPECT_EQ(centre.a, 255);
            // Transparent outside the piece, opaque inside, wherever the sides decide it;
            // the silhouette has the same alpha and is white.
            int wrong = 0, silhouetteOff = 0;
            for (int j = 0; j < 2 * kCell; ++j)
                for (int i = 0; i < 2 * kCell; ++i) {
                    const int x = 2 * px * kCell + i, y = 2 * py * kCell + j;
                    const float s = (static_cast<float>(i) + 0.5f - kCell) / kCell;
                    const float t = -(static_cast<float>(j) + 0.5f - kCell) / kCell;
                    const int alpha = atlas.Alpha(x, y);
                    if (const auto certain = CertainAlpha(joint, s, t, kCell, kCell);
                        certain && *certain != alpha)
                        ++wrong;
                    if (std::abs(atlas.SilhouetteAlpha(x, y) * 255 - static_cast<float>(alpha)) > 1.0f ||
                        (alpha > 0 && atlas.SilhouetteAlpha(x, y, 0) != 1.0f))
                        ++silhouetteOff;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(silhouetteOff, 0);
            if (px + 1 < nx)
                ExpectComplementary(atlas, px, py, joint, 1);
            if (py + 1 < ny)
                ExpectComplementary(atlas, px, py, joint, 2);
        }
}

std::string GridName(const ::testing::TestParamInfo<Grid>& grid) {
    return std::to_string(grid.param.nx) + "x" + std::to_string(grid.param.ny);
}

INSTANTIATE_TEST_SUITE_P(SevenGrids, CutGridTest, ::testing::ValuesIn(kGrids), GridName);

TEST_F(CutTest, PictureTheGridDoesNotDivideIsLaidOutFromTheIntegerCellAroundTheCentre) {
    // 1080 / 7 = 154 with 2 pixels left over: a tile pitch of 308, and the outermost
    // tiles 2 pixels short of the atlas edges.
    Cut(PatternImage(1080, 100), 7, 5);
    EXPECT_EQ(page->cellSize, (Int2{154, 20}));
    for (const auto& [index, draw] : page->cellInfos) {
        const engine::Vec3 at = draw->transform().localPosition();
        EXPECT_EQ(at.x, static_cast<float>(308 * (index % 7) - 924));
        EXPECT_EQ(at.y, static_cast<float>(80 - 40 * (index / 7)));
    }
    const Image atlas = context->destinationTexture->ReadBack();
    ASSERT_EQ(atlas.width(), 2160);
    ASSERT_EQ(atlas.height(), 200);
    for (int y = 0; y < atlas.height(); ++y)
        for (const int x : {0, 1, 2158, 2159})
            ASSERT_EQ(atlas.GetPixel(x, y).a, 0) << x << "," << y;
    for (int py = 0; py < 5; ++py)
        for (int px = 0; px < 7; ++px)
            EXPECT_EQ(atlas.GetPixel(2 + 308 * px + 154, 40 * py + 20).a, 255) << px << "," << py;
}

TEST_F(CutTest, CuttingAgainDrawsAFreshPatternAndReplacesTheFirstCut) {
    const Image picture = PatternImage(200, 140);
    Cut(picture, 10, 7);
    const auto first = JointPattern();
    const auto firstAtlas = context->destinationTexture;
    Cut(picture, 10, 7);
    EXPECT_NE(JointPattern(), first);
    EXPECT_EQ(engine::SceneObject::Find("Root")->transform().childCount(), 70u);
    EXPECT_NE(context->destinationTexture, firstAtlas);
}

TEST_F(CutTest, PictureTooLargeForTheDeviceIsScaledDownBeforeTheCut) {
    const int limit = engine::GraphicsDevice::Current()->maxTextureSize();
    const int w = limit / 2 + 8, h = 64;
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / (w - 1)), 90, 40, 255});
    const auto texture = Cut(picture, 6, 4);

    const Int2 fitted = UIExchangePage::CutSize({w, h}, limit);
    EXPECT_EQ(fitted, (Int2{limit / 2, h * (limit / 2) / w}));
    ASSERT_TRUE(context->sourceTexture);
    EXPECT_NE(context->sourceTexture, texture);
    EXPECT_EQ(context->texture, context->sourceTexture);
    EXPECT_EQ(context->sourceTexture->width(), fitted.x);
    EXPECT_EQ(context->sourceTexture->height(), fitted.y);
    ASSERT_TRUE(context->destinationTexture && context->blankTexture);
    EXPECT_EQ(context->destinationTexture->width(), 2 * fitted.x);
    EXPECT_EQ(context->blankTexture->height(), 2 * fitted.y);
    EXPECT_LE(context->destinationTexture->width(), limit);
    // The whole picture, smaller: the left-to-right ramp is still there.
    const Image scaled = context->sourceTexture->ReadBack();
    for (const int x : {0, fitted.x / 3, fitted.x / 2, fitted.x - 1})
        EXPECT_NEAR(scaled.GetPixel(x, fitted.y / 2).r, x * 255.0 / (fitted.x - 1), 3) << x;
}

TEST(CutSize, PicturesWhoseAtlasFitsKeepTheirSizeOthersShrinkWithTheirProportions) {
    struct Case {
        Int2 picture;
        int limit;
        Int2 expected;
    };
    const Case cases[] = {
        {{1600, 1200}, 4096, {1600, 1200}}, {{2048, 1536}, 4096, {2048, 1536}},
        {{4000, 3000}, 4096, {2048, 1536}}, {{3000, 4000}, 4096, {1536, 2048}},
        {{2049, 10}, 4096, {2048, 9}},      {{4000, 3000}, 16384, {4000, 3000}},
        {{9000, 100}, 16384, {8192, 91}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIExchangePage::CutSize(c.picture, c.limit), c.expected)
            << c.picture.x << "x" << c.picture.y << " under " << c.limit;
}

TEST_F(CutTest, WithoutTheCutCameraNothingIsCutAndTheContextKeepsItsTextures) {
    engine::SceneObject::DestroyImmediate(engine::SceneObject::Find("Camera2"));
    auto previous = engine::Texture::Create(4, 4);
    context->destinationTexture = previous;
    Cut(PatternImage(60, 40), 6, 4);
    EXPECT_TRUE(page->cellInfos.empty());
    EXPECT_EQ(context->destinationTexture, previous);
    EXPECT_FALSE(context->sourceTexture);
}
