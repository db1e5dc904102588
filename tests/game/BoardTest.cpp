// Pieces and groups on their own: correct places, tiles, bounce-back, depths and the
// snap and link operations.

#include "BoardFixture.h"

#include "Board/UIExchangePage.h"
#include "Storage/Local.h"
#include "Views/DrawTemplate.h"
#include "Views/TransitionScene.h"
#include "engine/image/Image.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

using namespace board_test;

namespace {

class BoardPieceTest : public BoardFixture {
protected:
    // A group of the "Cell" template under "Root/Cells", made piece (px, py) of a grid.
    static JigsawCellGroup& MakeGroup(JigsawCellInfo info) {
        auto* cells = engine::SceneObject::Find("Root/Cells");
        auto object = engine::Resources::Instantiate(PieceMaterials::kCell, &cells->transform());
        auto& group = *object->GetComponent<JigsawCellGroup>();
        group.index = info.pos.x + info.pos.y * info.number.x;
        group.FirstCell()->SetCell(info, group.index);
        return group;
    }
    static JigsawCellInfo Info(Int2 pos, Int2 grid, Int2 cell) {
        return {pos, grid, cell, {grid.x * cell.x, grid.y * cell.y}};
    }
    static engine::Material& QuadMaterial(const JigsawCell& cell) { return *cell.meshRenderer->material(); }

    // The colour of cell (px, py) of the coloured picture below.
    static engine::Color32 CellColour(int px, int py) {
        return {static_cast<std::uint8_t>(40 * px), static_cast<std::uint8_t>(60 * py), 200, 255};
    }
    // A game of 6 x 4 square pieces of 20 x 20: each cell of the 120 x 80 picture a colour
    // of its own.
    void StartColouredGame() {
        engine::Image picture(120, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                picture.SetPixel(x, y, CellColour(x / 20, y / 20));
        auto context = MakeContext(6, 4, 120, 80);
        context->sourceTexture = context->texture = engine::Texture::FromImage(picture);
        context->destinationTexture = engine::Texture::FromImage(PieceField::SquarePieces(picture, {6, 4}));
        StartGame(context);
    }
};

} // namespace

TEST_F(BoardPieceTest, CorrectPlacesUseTruncatingIntegerHalves) {
    struct Case {
        Int2 pos, grid, cell;
        engine::Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0}, {6, 4}, {160, 120}, {-400, 180, 0}},
        {{5, 3}, {6, 4}, {160, 120}, {400, -180, 0}},
        {{0, 0}, {7, 5}, {155, 100}, {-465, 200, 0}}, // 155 / 2 -> 77, (155 x 7) / 2 -> 542
        {{0, 2}, {7, 5}, {154, 100}, {-462, 0, 0}},   // a 1080-pixel picture in 7 columns
        {{6, 4}, {7, 5}, {154, 100}, {462, -200, 0}},
        {{1, 0}, {7, 5}, {155, 101}, {-310, 202, 0}}, // (101 x 5) / 2 -> 252, 101 / 2 -> 50
    };
    for (const Case& c : cases) {
        const JigsawCellInfo info = Info(c.pos, c.grid, c.cell);
        EXPECT_EQ(JigsawCell::RightPosition(info), c.expected) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(MakeGroup(info).FirstCell()->rightPos, c.expected);
    }
}

TEST_F(BoardPieceTest, SetCellSelectsThePieceOwnTileOnEveryGrid) {
    struct Case {
        Int2 pos, grid;
        float offsetY;
    };
    const Case cases[] = {
        {{3, 0}, {40, 30}, 1.0f - 1.0f / 30.0f},
        {{0, 29}, {40, 30}, 1.0f - 30.0f / 30.0f},
        {{2, 1}, {6, 4}, 1.0f - 2.0f / 4.0f},
        {{29, 20}, {30, 21}, 1.0f - 21.0f / 21.0f},
    };
    for (const Case& c : cases) {
        JigsawCell& cell = *MakeGroup(Info(c.pos, c.grid, {25, 20})).FirstCell();
        const engine::Material& material = QuadMaterial(cell);
        const auto label = std::to_string(c.grid.x) + "x" + std::to_string(c.grid.y);
        EXPECT_FLOAT_EQ(material.mainTextureOffset().x, static_cast<float>(c.pos.x) / c.grid.x) << label;
        EXPECT_EQ(material.mainTextureOffset().y, c.offsetY) << label;
        EXPECT_EQ(material.mainTextureScale(), (engine::Vec2{1.0f / c.grid.x, 1.0f / c.grid.y})) << label;
        EXPECT_FLOAT_EQ(material.GetFloat("_Side"), 20.0f / 90000.0f * 0.5f);
        EXPECT_EQ(cell.meshRenderer->transform().localScale(), (engine::Vec3{50, 40, 1}));
        EXPECT_NE(&material, &PieceMaterials::CellMaterial()) << "every piece draws with its own copy";

        engine::SceneObject& shadow = *cell.shadowObj.get();
        EXPECT_FALSE(shadow.activeSelf());
        EXPECT_EQ(shadow.transform().localPosition(), (engine::Vec3{1, -1, 0.01f})); // 20 / 100 + 1
        const auto& shadowMaterial = *shadow.GetComponent<engine::QuadRenderer>()->material();
        EXPECT_EQ(shadowMaterial.mainTextureOffset(), material.mainTextureOffset());
        EXPECT_NE(&shadowMaterial, &PieceMaterials::ShadowMaterial());
        EXPECT_FALSE(shadowMaterial.HasProperty("_Side"));
    }
}

TEST_F(BoardPieceTest, ReboundPushesTheGroupInsideTheBounds) {
    // Two pieces, 20 units apart; bounds x -100..100, y -50..50.
    JigsawCellGroup& group = MakeGroup(Info({0, 0}, {6, 4}, {20, 20}));
    JigsawCellGroup& other = MakeGroup(Info({1, 0}, {6, 4}, {20, 20}));
    other.transform().SetLocalPosition({20, 0, 0});
    group.AddCells(other.cells);
    struct Case {
        engine::Vec3 at;
        engine::Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, -9}, {0, 0, -5}},         // inside: only the depth changes
        {{-130, 10, -9}, {-100, 10, -5}}, // 30 over the left edge
        {{95, 0, -9}, {80, 0, -5}},       // the second piece reaches 15 over the right edge
        {{0, -70, -9}, {0, -50, -5}},     {{0, 60, -9}, {0, 50, -5}},
    };
    for (const Case& c : cases) {
        group.transform().SetLocalPosition(c.at);
        group.Rebound(-100, 100, -50, 50);
        EXPECT_EQ(group.transform().position(), c.expected) << c.at.x << "," << c.at.y;
    }
    // Wider than the bounds: the left bound wins.
    group.transform().SetLocalPosition({-5, 0, 0});
    group.Rebound(0, 10, -50, 50);
    EXPECT_EQ(group.transform().position().x, 0);
    EXPECT_EQ(group.FirstCell()->currentPos, (engine::Vec3{})) << "recorded positions are the caller's job";
}

TEST_F(BoardPieceTest, UpdateIndexKeepsPlacedGroupsAtTheFront) {
    JigsawCellGroup& group = MakeGroup(Info({0, 0}, {6, 4}, {20, 20}));
    group.transform().SetLocalPosition({3, 4, 0});
    group.UpdateIndex(-9);
    EXPECT_EQ(group.transform().localPosition(), (engine::Vec3{3, 4, -9}));
    group.freeze = true;
    group.UpdateIndex(-9);
    EXPECT_EQ(group.transform().localPosition(), (engine::Vec3{3, 4, -1}));
}

TEST_F(BoardPieceTest, SnapAndLinkOperationsSaveAndSoundOnlyInFullScreenForm) {
    JigsawCellGroup& group = MakeGroup(Info({0, 0}, {6, 4}, {20, 20}));
    JigsawCellGroup& other = MakeGroup(Info({1, 0}, {6, 4}, {20, 20}));
    other.transform().SetLocalPosition({20, 0, 0});
    group.AddCells(other.cells);
    group.transform().SetLocalPosition({10, 5, -7});
    group.UpdateCellPos();
    EXPECT_EQ(other.FirstCell()->currentPos, (engine::Vec3{30, 5, -3}));

    group.SetToLinkPositionSplit({1, 2, 0});
    group.SetToRightPositionSplit({-1, -2, 0});
    EXPECT_TRUE(group.freeze);
    EXPECT_EQ(group.transform().position(), (engine::Vec3{10, 5, -1}));
    EXPECT_EQ(other.FirstCell()->currentPos, (engine::Vec3{31, 7, -3})) << "the split forms move the records";
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(Saved().progress.empty());

    JigsawCellGroup& loose = MakeGroup(Info({2, 0}, {6, 4}, {20, 20}));
    loose.transform().SetLocalPosition({40, 0, -6});
    loose.SetToLinkPosition({2, 0, 0}, kPicture);
    EXPECT_FALSE(loose.freeze) << "the caller freezes a linked group";
    EXPECT_EQ(QuadMaterial(*loose.FirstCell()).color(), JigsawCell::kMaskColor);
    loose.SetToRightPosition({1, 1, 0}, kPicture);
    EXPECT_TRUE(loose.freeze);
    EXPECT_EQ(loose.transform().position(), (engine::Vec3{43, 1, -1}));
    EXPECT_FALSE(loose.FirstCell()->collider()->enabled()) << "placed pieces can no longer be picked";
    EXPECT_TRUE(loose.FirstCell()->shadowObj->activeSelf());
    EXPECT_EQ(CountPlayed("Audios/jigsaw_adsorption"), 2);
    ASSERT_TRUE(SavedEntry(2));
    EXPECT_EQ(SavedEntry(2)->pos, (engine::Vec3{43, 1, -1}));
    Frames(7); // the 0.2-second flash
    EXPECT_EQ(QuadMaterial(*loose.FirstCell()).color(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(BoardPieceTest, APieceShowsItsPartOfThePictureInItsTilesShapeAndItsShadowInTheShadowTint) {
    StartColouredGame();
    const auto colour = CellColour;
    JigsawCellGroup& group = Group(8); // (2, 1): belongs at (-10, 10)
    PlaceGroup(8, {-10, 10, -5});
    group.ShowShadow();
    engine::Renderer::RenderFrame();
    const engine::Image screen = engine::Renderer::ReadScreen();
    const auto at = [&](engine::Vec3 world) {
        const engine::Vec2 p = ScreenOf(world);
        return screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto sum = [](engine::Color32 c) { return c.r + c.g + c.b; };
    const int tile = sum(colour(2, 1));
    EXPECT_EQ(at({-10, 10, 0}), colour(2, 1));
    // A loose piece's rim is bevelled: lit towards the top left, shaded at the bottom
    // right.
    EXPECT_GT(sum(at({-19, 18.5f, 0})), tile + 20) << "the lit rim";
    EXPECT_LT(sum(at({-1, 1.5f, 0})), tile - 20) << "the shaded rim";
    // Just below the cell's lower-right corner only the shadow (1 unit down and right)
    // covers the board: darker than the board beside it, where nothing lies.
    const engine::Color32 shadowed = at({-0.5f, -0.5f, 0}), bare = at({-10, -5, 0});
    EXPECT_LT(sum(shadowed), sum(bare));
    EXPECT_EQ(bare, at({-10, -6, 0})) << "the tile's clear margins leave the board as it is";

    // Linked with its right neighbour (3, 1), the pair's rim is its outer edge: the cut
    // between them shows each piece's own tile, while the outer sides keep their light
    // and shade.
    JigsawCellGroup& right = Group(9);
    PlaceGroup(9, {10, 10, -5});
    group.AddCells(right.cells);
    right.cells.clear();
    engine::Renderer::RenderFrame();
    const engine::Image linked = engine::Renderer::ReadScreen();
    const auto linkedAt = [&](engine::Vec3 world) {
        const engine::Vec2 p = ScreenOf(world);
        return sum(linked.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    const int rightTile = sum(colour(3, 1));
    struct Rim {
        engine::Vec3 world;
        int tile;
        int least, most; // against the tile's sum
        const char* what;
    };
    for (const Rim& rim : {Rim{{-1, 10, 0}, tile, -6, 6, "the left piece's joined side"},
                           Rim{{1, 10, 0}, rightTile, -6, 6, "the right piece's joined side"},
                           Rim{{-10, 18.5f, 0}, tile, 5, 765, "the left piece's top"},
                           Rim{{10, 1.5f, 0}, rightTile, -765, -4, "the right piece's bottom"},
                           Rim{{19, 10, 0}, rightTile, -765, -21, "the right piece's outer side"}}) {
        const int shown = linkedAt(rim.world) - rim.tile;
        EXPECT_GE(shown, rim.least) << rim.what;
        EXPECT_LE(shown, rim.most) << rim.what;
    }

    // Placed, the piece is part of the picture: its tile to the rim.
    group.SetToRightPosition({}, kPicture);
    Frames(7); // the placing flash
    engine::Renderer::RenderFrame();
    const engine::Image placed = engine::Renderer::ReadScreen();
    for (const engine::Vec3 world : {engine::Vec3{-10, 10, 0}, {-1, 1.5f, 0}, {-19, 18.5f, 0}}) {
        const engine::Vec2 p = ScreenOf(world);
        EXPECT_EQ(placed.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), colour(2, 1))
            << world.x << ", " << world.y;
    }
}

// The piece picture holds one field for all pieces, in which a piece's diagonal
// neighbours have its own colour: a piece must show none of them, nor anything else
// outside its own shape, anywhere in its quad.
TEST_F(BoardPieceTest, APieceShowsNothingOutsideItsShapeAnywhereInItsQuad) {
    StartColouredGame();
    JigsawCellGroup& group = Group(8); // (2, 1): its cell spans -20 .. 0 across, 0 .. 20 up
    const auto render = [] {
        engine::Renderer::RenderFrame();
        return engine::Renderer::ReadScreen();
    };
    const engine::Image bare = render();
    PlaceGroup(8, {-10, 10, -5});
    group.HideShadow();
    const engine::Image shown = render();
    // The quad: two cells each way about the piece's centre; the cell with a margin for
    // the edge's ramp and the bevel.
    const engine::Vec2 a = ScreenOf({-30, 30, 0}), b = ScreenOf({10, -10, 0});
    const engine::Vec2 c = ScreenOf({-21.5f, 21.5f, 0}), d = ScreenOf({1.5f, -1.5f, 0});
    int outside = 0, changed = 0, inside = 0, piece = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const bool near = x >= c.x && x <= d.x && y >= c.y && y <= d.y;
            if (!near) {
                ++outside;
                changed += !(shown.GetPixel(x, y) == bare.GetPixel(x, y));
            }
        }
    const engine::Vec2 e = ScreenOf({-18, 18, 0}), f = ScreenOf({-2, 2, 0});
    for (int y = static_cast<int>(e.y); y < static_cast<int>(f.y); ++y)
        for (int x = static_cast<int>(e.x); x < static_cast<int>(f.x); ++x) {
            ++inside;
            piece += shown.GetPixel(x, y) == CellColour(2, 1);
        }
    ASSERT_GT(outside, 1000);
    EXPECT_EQ(changed, 0) << "of " << outside << " pixels outside the piece";
    EXPECT_GT(piece, inside / 2) << "the piece itself shows";
}

// A held piece's shadow is its lying shadow spread over a few texels: as dark inside, its
// rim ramp wider, and no darker or lighter in all (the spread's weights add up to one).
TEST_F(BoardPieceTest, AHeldPiecesShadowIsTheLyingShadowSoftened) {
    StartColouredGame();
    JigsawCellGroup& group = Group(8); // (2, 1): its cell spans -20 .. 0 across, 0 .. 20 up
    PlaceGroup(8, {-10, 10, -5});
    JigsawCell& cell = *group.FirstCell();
    QuadMaterial(cell).SetColor({1, 1, 1, 0}); // the piece unseen: all of its shadow shows
    engine::Material& shadow = *cell.shadowObj->GetComponent<engine::QuadRenderer>()->material();
    // The screen pixels around the shadow (1 unit down and right of the cell).
    const engine::Vec2 a = ScreenOf({-26, 26, 0}), b = ScreenOf({6, -6, 0});
    const int x0 = static_cast<int>(std::min(a.x, b.x)), x1 = static_cast<int>(std::max(a.x, b.x));
    const int y0 = static_cast<int>(std::min(a.y, b.y)), y1 = static_cast<int>(std::max(a.y, b.y));
    ASSERT_GT(x1 - x0, 40) << "the shadow spans enough pixels to tell a ramp";
    const auto render = [] {
        engine::Renderer::RenderFrame();
        return engine::Renderer::ReadScreen();
    };
    group.HideShadow();
    const engine::Image bare = render();
    group.ShowShadow();
    const auto sum = [](engine::Color32 c) { return c.r + c.g + c.b; };
    struct Shade {
        long total = 0; // the darkening, summed over the pixels
        int inside = 0; // at the shadow's middle
        int ramp = 0;   // pixels partly shaded
    };
    const auto shade = [&](float softness) {
        shadow.SetFloat(PieceMaterials::kShadowProperty, softness);
        const engine::Image shown = render();
        const engine::Vec2 middle = ScreenOf({-9, 9, 0});
        Shade result;
        result.inside = sum(bare.GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y))) -
                        sum(shown.GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int dark = sum(bare.GetPixel(x, y)) - sum(shown.GetPixel(x, y));
                result.total += dark;
                result.ramp += dark > 3 && dark < result.inside - 3 ? 1 : 0;
            }
        return result;
    };
    const Shade lying = shade(1), held = shade(2);
    ASSERT_GT(lying.inside, 30) << "the shadow darkens the board";
    EXPECT_NEAR(held.inside, lying.inside, 3);
    EXPECT_NEAR(static_cast<double>(held.total), static_cast<double>(lying.total), 0.05 * lying.total);
    EXPECT_GT(held.ramp, 2 * lying.ramp + 20) << "the held shadow's rim is softer";
}

// A finished board is the picture itself: where neighbours meet along their cuts, no line
// of the board (or of the placed pieces' shadows) shows through.
TEST_F(BoardPieceTest, AFinishedBoardShowsThePictureWithoutSeams) {
    // A bright, smooth picture: a seam letting the dark board through stands out, and
    // the magnified drawing's filtering changes nothing worth counting.
    constexpr int kW = 240, kH = 160, kNx = 6, kNy = 4;
    engine::Image picture(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(150 + x / 3), static_cast<std::uint8_t>(170 + y / 3),
                              static_cast<std::uint8_t>(230 - (x + y) / 8), 255});
    // The real cut, in its own scene, then the game scene again.
    engine::Engine::Reset();
    DrawTemplate::Register();
    TransitionScene::Build();
    auto context = MakeContext(kNx, kNy, kW, kH);
    GameProcedure::Instance().current().SetContext(context);
    auto cut =
        engine::SceneObject::Create("UIExchange")->AddComponent<UIExchangePage>().ref<UIExchangePage>();
    context->texture = engine::Texture::FromImage(picture);
    cut->Set(kNx, kNy, context->texture);
    ASSERT_EQ(context->sourceTexture, context->texture);
    BoardFixture::SetUp();

    StartGame(context);
    for (auto& [index, group] : Board().cellGroups) {
        const JigsawCell& first = *group->FirstCell();
        PlaceGroup(index, {first.rightPos.x, first.rightPos.y, -5});
        group->SetToRightPosition({0, 0, 0}, kPicture);
    }
    Frames(10); // past the placing flash
    engine::Renderer::RenderFrame();
    const engine::Image screen = engine::Renderer::ReadScreen();

    // Every screen pixel over the board, against the picture at the same place (the
    // board is magnified: the picture is read between its pixels, as the atlas is).
    const auto sample = [&](float x, float y, int channel) {
        x = std::clamp(x - 0.5f, 0.0f, kW - 1.0f), y = std::clamp(y - 0.5f, 0.0f, kH - 1.0f);
        const int x0 = std::min(static_cast<int>(x), kW - 2), y0 = std::min(static_cast<int>(y), kH - 2);
        const float fx = x - x0, fy = y - y0;
        const auto at = [&](int i, int j) {
            const engine::Color32 c = picture.GetPixel(i, j);
            return static_cast<float>(channel == 0 ? c.r : channel == 1 ? c.g : c.b);
        };
        return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
               (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
    };
    const engine::Vec2 topLeft = ScreenOf({-kW / 2.0f, kH / 2.0f, 0});
    const engine::Vec2 bottomRight = ScreenOf({kW / 2.0f, -kH / 2.0f, 0});
    const float scale = (bottomRight.x - topLeft.x) / kW; // screen pixels per picture pixel
    ASSERT_GT(scale, 1.0f);
    int worst = 0, compared = 0;
    for (int sy = static_cast<int>(topLeft.y) + 2; sy < static_cast<int>(bottomRight.y) - 2; ++sy)
        for (int sx = static_cast<int>(topLeft.x) + 2; sx < static_cast<int>(bottomRight.x) - 2; ++sx) {
            const float x = (static_cast<float>(sx) + 0.5f - topLeft.x) / scale;
            const float y = (static_cast<float>(sy) + 0.5f - topLeft.y) / scale;
            const engine::Color32 shown = screen.GetPixel(sx, sy);
            const int channels[3] = {shown.r, shown.g, shown.b};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, static_cast<int>(std::abs(channels[c] - sample(x, y, c))));
            ++compared;
        }
    EXPECT_GT(compared, 100000);
    EXPECT_LE(worst, 4) << "the most a board pixel differs from the picture";
}

// The board's area shows a faint ghost of the picture and a light frame at its edges, in
// full-screen play and, baked with the outlines, in split-screen play.
TEST_F(BoardPieceTest, TheBoardsAreaShowsAFaintGhostOfThePictureAndAFrame) {
    // 700 x 500, dark above and light below.
    engine::Image picture(700, 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x) {
            const std::uint8_t v = y < 250 ? 0 : 255;
            picture.SetPixel(x, y, {v, v, v, 255});
        }
    for (const bool split : {false, true}) {
        SetUp();
        SCOPED_TRACE(split ? "split-screen" : "full-screen");
        Local::split_screen(split);
        auto context = MakeContext(7, 5, 700, 500);
        context->sourceTexture = engine::Texture::FromImage(picture);
        StartGame(context);
        Seconds(2); // split-screen play: the flight to the first region and the bake
        engine::Renderer::RenderFrame();
        const engine::Image screen = engine::Renderer::ReadScreen();
        const auto brightness = [&](engine::Vec2 p) {
            const engine::Color32 c = screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
            return c.r + c.g + c.b;
        };
        // Probed in the middle of a column of cells, away from the outlines along the cuts.
        const int dark = brightness(ScreenOf({-200, 100, 0})), light = brightness(ScreenOf({-200, -100, 0}));
        EXPECT_GT(light - dark, 40) << "the picture shows through";
        EXPECT_LT(light - dark, 250) << "faintly";
        // The lower edge of the area: a light line on it, a little shade just inside (past
        // the rim split-screen play's outlines draw along the border pieces' edge).
        const engine::Vec2 edge = ScreenOf({-200, -250, 0});
        ASSERT_LT(edge.y, 2340 * 0.75f) << "in view, above the tray";
        EXPECT_GT(brightness(edge - engine::Vec2{0, 1}), brightness(edge - engine::Vec2{0, 10}) + 30);
        EXPECT_LT(brightness(edge - engine::Vec2{0, 10}), brightness(edge - engine::Vec2{0, 60}));
    }
}
