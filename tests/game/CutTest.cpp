#include "Board/JigsawCell.h"
#include "Board/JigsawCellDraw.h"
#include "Board/PieceField.h"
#include "Board/PieceMaterials.h"
#include "Board/TextureScaler.h"
#include "Board/UIExchangePage.h"
#include "Frame/GameProcedure.h"
#include "HeadlessDevice.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Views/DrawTemplate.h"
#include "Views/TransitionScene.h"
#include "engine/core/Settings.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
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

// The piece picture of one cut, read back, of a picture that the grid divides.
struct Atlases {
    Image pieces;
    int nx, ny, cw, ch;

    // Piece (px, py)'s coverage (0..255) of picture pixel (x, y), as the board reads it.
    int Alpha(int px, int py, int x, int y) const {
        return static_cast<int>(std::lround(255 * PieceField::Coverage(pieces, {px, py}, {nx, ny}, x, y)));
    }
};

class CutGridTest : public CutTest, public ::testing::WithParamInterface<Grid> {};

// The pixels of piece (px, py)'s tile whose alpha is not what its sides decide (where
// they decide it): transparent outside the piece, opaque inside.
int WrongAlphas(const Atlases& atlas, const JigsawCellJoint& joint, int px, int py) {
    const int cw = atlas.cw, ch = atlas.ch;
    int wrong = 0;
    for (int j = 0; j < 2 * ch; ++j)
        for (int i = 0; i < 2 * cw; ++i) {
            const int x = px * cw - cw / 2 + i, y = py * ch - ch / 2 + j;
            const float s = (static_cast<float>(i) + 0.5f - static_cast<float>(cw)) / static_cast<float>(cw);
            const float t = -(static_cast<float>(j) + 0.5f - static_cast<float>(ch)) / static_cast<float>(ch);
            if (const auto certain = CertainAlpha(joint, s, t, cw, ch);
                certain && *certain != atlas.Alpha(px, py, x, y))
                ++wrong;
        }
    return wrong;
}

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
            const int a = atlas.Alpha(pxA, pyA, x, y), b = atlas.Alpha(pxB, pyB, x, y);
            worst = std::max(worst, std::abs(a + b - 255));
            const bool beyondOwner = tabOnA ? p.y > 1.0f / std::min(cw, ch) : p.y < -1.0f / std::min(cw, ch);
            tabPixels += beyondOwner && (tabOnA ? a : b) >= 200;
        }
    EXPECT_LE(worst, 2) << "side " << side << " of piece " << pxA << "," << pyA;
    EXPECT_GT(tabPixels, 0) << "no tab beyond side " << side << " of piece " << pxA << "," << pyA;
}

} // namespace

TEST_P(CutGridTest, CutsEveryPieceWithFittingTabsIntoTheMask) {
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

    // One piece picture of the picture's size, for the pieces and the outline pieces
    // alike, handed over with the picture; its colours are the picture's, every texel.
    const int w = picture.width(), h = picture.height();
    ASSERT_TRUE(context->destinationTexture);
    EXPECT_EQ(context->blankTexture, context->destinationTexture);
    EXPECT_EQ(context->sourceTexture, texture);
    EXPECT_EQ(context->texture, texture);
    EXPECT_EQ(context->destinationTexture->width(), w);
    EXPECT_EQ(context->destinationTexture->height(), h);
    EXPECT_EQ(context->destinationTexture->format(), engine::TextureFormat::RGBA8);

    const Atlases atlas{context->destinationTexture->ReadBack(), nx, ny, kCell, kCell};
    int recoloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 a = atlas.pieces.GetPixel(x, y), b = picture.GetPixel(x, y);
            recoloured += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(recoloured, 0);
    for (int py = 0; py < ny; ++py)
        for (int px = 0; px < nx; ++px) {
            SCOPED_TRACE("piece " + std::to_string(px) + "," + std::to_string(py));
            const JigsawCellJoint& joint = joints[static_cast<std::size_t>(px + py * nx)];
            EXPECT_EQ(WrongAlphas(atlas, joint, px, py), 0);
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

// Bilinear sample of an image (y down) at a point in pixels, premultiplied by alpha
// when `premultiply`; coordinates outside repeat the edge.
std::array<float, 4> Sample(const Image& image, float x, float y, bool premultiply) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    std::array<float, 4> sum{};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const Color32 c = image.GetPixel(std::clamp(x0 + i, 0, image.width() - 1),
                                             std::clamp(y0 + j, 0, image.height() - 1));
            const float weight = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float alpha = premultiply ? c.a / 255.0f : 1.0f;
            sum[0] += weight * c.r * alpha;
            sum[1] += weight * c.g * alpha;
            sum[2] += weight * c.b * alpha;
            sum[3] += weight * c.a;
        }
    return sum;
}

// The finished board as the board draws it: every piece's quad (two cells each way,
// centred on its right place, showing the picture from o - s / 2 to o + 3 s / 2 for the
// tile o .. o + s the piece selects) taking its colours and its shape from the piece
// picture sampled bilinearly, blended over each other as the board blends them. Per board
// pixel, y down: premultiplied colour and alpha.
std::vector<std::array<float, 4>> FinishBoard(const Image& pieces, Int2 grid, Int2 cell) {
    const Int2 picture{pieces.width(), pieces.height()};
    std::vector<std::array<float, 4>> board(static_cast<std::size_t>(picture.x) * picture.y);
    engine::Material material;
    for (int py = 0; py < grid.y; ++py)
        for (int px = 0; px < grid.x; ++px) {
            const JigsawCellInfo info{{px, py}, grid, cell, picture};
            JigsawCell::SelectTile(material, info);
            const engine::Vec2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
            const engine::Vec3 centre = JigsawCell::RightPosition(info);
            // The board pixels the quad can reach (board x = pixel + 0.5 - W/2).
            const int x0 = std::max(0, static_cast<int>(centre.x) - cell.x + picture.x / 2 - 1);
            const int x1 = std::min(picture.x, static_cast<int>(centre.x) + cell.x + picture.x / 2 + 2);
            const int y0 = std::max(0, picture.y / 2 - static_cast<int>(centre.y) - cell.y - 1);
            const int y1 = std::min(picture.y, picture.y / 2 - static_cast<int>(centre.y) + cell.y + 2);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // Board coordinates: the picture spans -W/2..W/2, y up.
                    const float bx = static_cast<float>(x) + 0.5f - static_cast<float>(picture.x) / 2;
                    const float by = static_cast<float>(picture.y) / 2 - static_cast<float>(y) - 0.5f;
                    const float u = (bx - centre.x + static_cast<float>(cell.x)) / (2.0f * cell.x);
                    const float v = (by - centre.y + static_cast<float>(cell.y)) / (2.0f * cell.y);
                    if (u < 0 || u >= 1 || v < 0 || v >= 1)
                        continue;
                    const float pu = offset.x - 0.5f * scale.x + 2 * scale.x * u;
                    const float pv = offset.y - 0.5f * scale.y + 2 * scale.y * v;
                    const float sx = pu * picture.x, sy = (1 - pv) * picture.y;
                    const auto c = Sample(pieces, sx, sy, false);
                    // The board doubles the coverage (at a cut one of the two is opaque).
                    const float cover = std::clamp(
                        PieceField::InsideAt(c[3], sx, sy, {px, py}, grid, picture) + 0.5f, 0.0f, 1.0f);
                    const float alpha = std::min(1.0f, 2 * cover);
                    auto& out = board[static_cast<std::size_t>(y) * picture.x + x];
                    for (int k = 0; k < 3; ++k)
                        out[k] = c[k] * alpha + out[k] * (1 - alpha);
                    out[3] = 255 * alpha + out[3] * (1 - alpha);
                }
        }
    return board;
}

TEST_F(CutTest, FinishedBoardShowsThePictureWhenTheGridDoesNotDivideIt) {
    struct Case {
        int w, h, nx, ny;
    };
    // Remainders on both axes, on one, and a tall picture on a wide grid.
    const Case cases[] = {{333, 250, 20, 14}, {333, 250, 40, 30}, {1081, 769, 40, 30}, {900, 1600, 40, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.nx) + "x" +
                     std::to_string(c.ny));
        const Image original = PatternImage(c.w, c.h);
        Cut(original, c.nx, c.ny);
        // Cut at whole cells: the picture loses its spare columns and rows around the
        // centre, and the board, the atlas and the pieces all follow that size.
        const int cw = c.w / c.nx, ch = c.h / c.ny;
        ASSERT_EQ(page->cellSize, (Int2{cw, ch}));
        ASSERT_TRUE(context->sourceTexture && context->destinationTexture);
        EXPECT_EQ(context->texture, context->sourceTexture);
        const Int2 cut{context->sourceTexture->width(), context->sourceTexture->height()};
        ASSERT_EQ(cut, (Int2{cw * c.nx, ch * c.ny}));
        ASSERT_EQ(context->destinationTexture->width(), cut.x);
        ASSERT_EQ(context->destinationTexture->height(), cut.y);

        const auto board = FinishBoard(context->destinationTexture->ReadBack(), {c.nx, c.ny}, {cw, ch});
        // Pieces sit at whole board units: with odd cells the whole board is half a
        // unit off the picture's own pixel grid, the same for every piece.
        const engine::Vec3 first = JigsawCell::RightPosition({{0, 0}, {c.nx, c.ny}, {cw, ch}, cut});
        const float dx = (0.5f * cw - 0.5f * cut.x) - first.x, dy = first.y - (0.5f * cut.y - 0.5f * ch);
        const float left = static_cast<float>((c.w - cut.x) / 2), top = static_cast<float>((c.h - cut.y) / 2);
        int uncovered = 0, wrong = 0;
        for (int y = 1; y + 1 < cut.y; ++y) // the outermost ring shows the border's edge ramp
            for (int x = 1; x + 1 < cut.x; ++x) {
                const auto& shown = board[static_cast<std::size_t>(y) * cut.x + x];
                uncovered += std::abs(shown[3] - 255) > 3;
                const auto expected = Sample(original, left + static_cast<float>(x) + 0.5f + dx,
                                             top + static_cast<float>(y) + 0.5f + dy, false);
                wrong += std::abs(shown[0] - expected[0]) > 4 || std::abs(shown[1] - expected[1]) > 4 ||
                         std::abs(shown[2] - expected[2]) > 4;
            }
        EXPECT_EQ(uncovered, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CutTest, SameSizeScaleKeepsEveryPixel) {
    const Image picture = PatternImage(333, 250);
    const auto texture = engine::Texture::FromImage(picture);
    // The picture itself comes back: no pass, no copy.
    const auto same = TextureScaler::Scale(texture, 333, 250);
    ASSERT_TRUE(same);
    EXPECT_EQ(same, texture);
    const Image back = same->ReadBack();
    ASSERT_EQ(back.width(), 333);
    ASSERT_EQ(back.height(), 250);
    int differing = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 333; ++x)
            differing += !(back.GetPixel(x, y) == picture.GetPixel(x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(CutTest, CuttingAgainDrawsAFreshPatternIntoTheSameStorageWhenTheSizeIsTheSame) {
    const Image picture = PatternImage(200, 140);
    Cut(picture, 10, 7);
    const auto first = JointPattern();
    const auto firstAtlas = context->destinationTexture;
    const Image firstPixels = firstAtlas->ReadBack();
    Cut(picture, 10, 7);
    EXPECT_NE(JointPattern(), first);
    EXPECT_EQ(engine::SceneObject::Find("Root")->transform().childCount(), 70u);
    // The same texture, drawn over completely with the new pattern's pieces: nothing of
    // the last cut's tabs is left where the new pieces do not reach.
    EXPECT_EQ(context->destinationTexture, firstAtlas);
    const Image again = context->destinationTexture->ReadBack();
    int changed = 0;
    for (int y = 0; y < again.height(); ++y)
        for (int x = 0; x < again.width(); ++x)
            changed += again.GetPixel(x, y).a != firstPixels.GetPixel(x, y).a;
    EXPECT_GT(changed, 0);
    const Atlases atlas{again, 10, 7, 20, 20};
    const auto joints = JointPattern();
    int wrong = 0;
    for (int py = 0; py < 7; ++py)
        for (int px = 0; px < 10; ++px)
            wrong += WrongAlphas(atlas, joints[static_cast<std::size_t>(px + py * 10)], px, py);
    EXPECT_EQ(wrong, 0);

    // Another size gets storage of its own.
    Cut(PatternImage(220, 140), 10, 7);
    EXPECT_NE(context->destinationTexture, firstAtlas);
    EXPECT_EQ(context->destinationTexture->width(), 220);
    // Full-screen and split-screen play cut alike: the outline pieces read the pieces'
    // own mask, so a switch to split-screen play during a game still has its outlines.
    for (const bool split : {false, true}) {
        Local::split_screen(split);
        Cut(PatternImage(220, 140), 10, 7);
        EXPECT_EQ(context->blankTexture, context->destinationTexture) << split;
    }
}

TEST_F(CutTest, ReleasingTheLastCutLetsGoOfThePictureAndItsAtlasesAndTheNextCutMakesThemAgain) {
    const std::weak_ptr<engine::Texture> picture = Cut(PatternImage(200, 140), 10, 7);
    const std::weak_ptr<engine::Texture> atlas = context->destinationTexture;
    const std::weak_ptr<engine::Texture> silhouette = context->blankTexture;
    ASSERT_FALSE(atlas.expired());
    ASSERT_FALSE(silhouette.expired());
    // As the board set-up does, then home: the cut page and its draw pieces are gone.
    PieceMaterials::CellMaterial().SetMainTexture(context->destinationTexture);
    PieceMaterials::ShadowMaterial().SetMainTexture(context->destinationTexture);
    PieceMaterials::EdgeMaterial().SetMainTexture(context->blankTexture);
    engine::SceneObject::DestroyImmediate(&page->sceneObject());
    engine::SceneObject::DestroyImmediate(engine::SceneObject::Find("Root"));
    engine::Engine::RunFrame(1.0f / 30); // destroyed objects go at the end of the frame
    EXPECT_FALSE(atlas.expired()) << "kept for a next cut of the same size";
    // The board's and the cut's shaders, and the joint masks of the cut.
    const std::weak_ptr<engine::Shader> pieceShader = PieceMaterials::CellMaterial().shader(),
                                        drawShader = PieceMaterials::DrawMaterial()->shader();
    const std::weak_ptr<engine::Texture> joints =
        PieceMaterials::DrawMaterial()->GetTexture(PieceMaterials::kJointsProperty);
    ASSERT_FALSE(pieceShader.expired());
    ASSERT_FALSE(drawShader.expired());
    ASSERT_FALSE(joints.expired());
    const std::shared_ptr<engine::Shader> held = engine::Shader::Find("Quad");

    UIExchangePage::ReleaseLastCut(*context);
    EXPECT_TRUE(picture.expired());
    EXPECT_TRUE(atlas.expired());
    EXPECT_TRUE(silhouette.expired());
    EXPECT_TRUE(pieceShader.expired());
    EXPECT_TRUE(drawShader.expired());
    EXPECT_TRUE(joints.expired());
    EXPECT_EQ(engine::Shader::Find("Quad"), held) << "a shader still held stays compiled";
    for (const engine::Material* material :
         {&PieceMaterials::CellMaterial(), &PieceMaterials::ShadowMaterial(), &PieceMaterials::EdgeMaterial(),
          PieceMaterials::DrawMaterial().get()})
        EXPECT_FALSE(material->mainTexture());

    TransitionScene::Build();
    page = engine::SceneObject::Create("UIExchange")->AddComponent<UIExchangePage>().ref<UIExchangePage>();
    const Image again = PatternImage(200, 140);
    Cut(again, 10, 7);
    ASSERT_TRUE(context->destinationTexture);
    EXPECT_EQ(context->destinationTexture->width(), 200);
    const Image drawn = context->destinationTexture->ReadBack();
    int copied = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            copied += drawn.GetPixel(x, y).r == again.GetPixel(x, y).r &&
                      drawn.GetPixel(x, y).g == again.GetPixel(x, y).g;
    EXPECT_EQ(copied, drawn.width() * drawn.height()) << "the pieces are drawn anew";
}

TEST_F(CutTest, PictureTooLargeForTheDeviceIsScaledDownBeforeTheCut) {
    const int limit = engine::GraphicsDevice::Current()->maxTextureSize();
    const int w = limit / 2 + 8, h = 64;
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / (w - 1)), 90, 40, 255});
    const auto texture = Cut(picture, 8, 7); // a grid that divides the shrunk picture

    const Int2 fitted = UIExchangePage::CutSize({w, h}, limit);
    EXPECT_EQ(fitted, (Int2{limit / 2, h * (limit / 2) / w}));
    ASSERT_TRUE(context->sourceTexture);
    EXPECT_NE(context->sourceTexture, texture);
    EXPECT_EQ(context->texture, context->sourceTexture);
    EXPECT_EQ(context->sourceTexture->width(), fitted.x);
    EXPECT_EQ(context->sourceTexture->height(), fitted.y);
    ASSERT_TRUE(context->destinationTexture && context->blankTexture);
    EXPECT_EQ(context->destinationTexture->width(), fitted.x);
    EXPECT_EQ(context->blankTexture->height(), fitted.y);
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

    // Under a memory budget (bytes for the 2W x 2H atlases at the given bytes a texel).
    constexpr std::int64_t MiB = 1024 * 1024;
    struct Budget {
        Int2 picture;
        std::int64_t budget;
        int bytes;
        Int2 expected;
    };
    const Budget budgets[] = {
        {{4000, 3000}, 256 * MiB, 4, {4000, 3000}}, // 183 MiB: fits
        {{4000, 3000}, 256 * MiB, 5, {4000, 3000}}, // 229 MiB: fits
        {{6000, 4500}, 256 * MiB, 4, {4729, 3546}}, // the largest that fits: 4730 x 3547 does not
        {{6000, 4500}, 100 * MiB, 5, {2643, 1982}}, {{3000, 4000}, 64 * MiB, 4, {1773, 2364}},
    };
    for (const Budget& b : budgets) {
        const Int2 size = UIExchangePage::CutSize(b.picture, 16384, b.budget, b.bytes);
        EXPECT_EQ(size, b.expected) << b.picture.x << "x" << b.picture.y << " in " << b.budget / MiB
                                    << " MiB";
        EXPECT_LE(4 * std::int64_t{size.x} * size.y * b.bytes, b.budget);
    }
}

TEST(CutSize, WholeCellsDropTheRemaindersOfTheGrid) {
    EXPECT_EQ(UIExchangePage::WholeCells({1600, 1200}, {40, 30}), (Int2{1600, 1200}));
    EXPECT_EQ(UIExchangePage::WholeCells({1081, 769}, {40, 30}), (Int2{1080, 750}));
    EXPECT_EQ(UIExchangePage::WholeCells({333, 250}, {20, 14}), (Int2{320, 238}));
    EXPECT_EQ(UIExchangePage::WholeCells({30, 20}, {40, 30}), (Int2{30, 20})); // smaller than the grid
}

TEST_F(CutTest, AtlasBudgetSettingShrinksThePictureBeforeTheCut) {
    engine::Settings::Set("atlas_budget_mib", "1"); // 1 MiB: a 2W x 2H mask fits 572 x 457
    Cut(PatternImage(600, 480), 6, 4);
    engine::Settings::Set("atlas_budget_mib", "");
    ASSERT_TRUE(context->sourceTexture && context->destinationTexture);
    const int w = context->sourceTexture->width(), h = context->sourceTexture->height();
    EXPECT_LE(context->destinationTexture->byteSize(), 1024u * 1024u);
    EXPECT_EQ(w % 6, 0);
    EXPECT_EQ(h % 4, 0);
    EXPECT_NEAR(static_cast<double>(w) / h, 600.0 / 480.0, 0.05);
    EXPECT_GT(w, 500);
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
