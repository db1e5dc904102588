/*
 * Works out how a split-screen board is divided into regions and where the camera stands for each.
 * Terms::Of reduces the screen ratio and the picture's size to a few figures, and Of feeds them to
 * the formulas of the matching grid in Layouts. Apply writes the resulting zoom, camera positions
 * and region lists into the set-up and its context, so the set-up's ratio, grid numbers and cell
 * groups must be filled before it runs. CreateEdges is a separate step that makes one outline
 * piece for each cell.
 */
#include "Board/SplitScreenLayout.h"

#include "Board/GSInitialized.h"
#include "Board/JigsawCellGroup.h"
#include "Shared/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

// The figures are meant bit for bit as written: this file is built without fused
// multiply-adds (game/CMakeLists.txt).

namespace {

// Outline pieces wait here, outside the view, until a region's set-up places them.
constexpr engine::Vec3 kOutlineParked{20000, 20000, 0};

using Band = SplitScreenLayout::Band;
using Terms = SplitScreenLayout::Terms;
using Figure = float (*)(const Terms&);

// One grid's division and its camera formulas. x must have one entry for each column band and y
// one for each row band, since Of reads them by band index. Both ends of a band belong to it: {0,
// 3} and {4, 6} share out the 7 columns of the 35 grid.
struct GridLayout {
    int pieces;
    std::vector<Band> columns;
    std::vector<Band> rows;
    Figure zoom;
    std::vector<Figure> x; // by column band
    std::vector<Figure> y; // by row band
};

// The three grids split into a left and a right half share their figures.
const std::vector<Figure> kHalvesX{[](const Terms& t) { return 100.0f - t.S * 0.25f; },
                                   [](const Terms& t) { return t.S * 0.25f - 100.0f; }};
// B is negative for a positive S, so this lies below 0: with B = -100 it gives -50 - 60 = -110.
const std::vector<Figure> kHalvesY{[](const Terms& t) { return t.B * 0.5f - 60.0f; }};
// With S = 900 and k = 0.6667 this is 450 + 90 + 266.7, about 806.7.
float HalvesZoom(const Terms& t) {
    return t.S * 0.5f + t.S * 0.1f + 400.0f * t.k;
}
float QuartersZoom(const Terms& t) {
    return t.S * 0.25f + t.S * 0.05f + 400.0f * t.k;
}

// Built at the first call. The table copies kHalvesX and kHalvesY, so they must be initialised
// before that. Column bands run left to right and row bands from row 0 on; together they have to
// cover each column and row once, or RegionOf gives -1 for the cells left out.
const std::vector<GridLayout>& Layouts() {
    static const std::vector<GridLayout> layouts{
        {24,
         {{0, 5}},
         {{0, 3}},
         [](const Terms& t) { return t.S * 1.05f; },
         {[](const Terms&) { return 0.0f; }},
         {[](const Terms& t) { return t.B; }}},
        {35, {{0, 3}, {4, 6}}, {{0, 4}}, HalvesZoom, kHalvesX, kHalvesY},
        {70, {{0, 4}, {5, 9}}, {{0, 6}}, HalvesZoom, kHalvesX, kHalvesY},
        {140, {{0, 6}, {7, 13}}, {{0, 9}}, HalvesZoom, kHalvesX, kHalvesY},
        {280,
         {{0, 4}, {5, 9}, {10, 14}, {15, 19}},
         {{0, 6}, {7, 13}},
         QuartersZoom,
         {[](const Terms& t) { return -(3.0f * (t.S * 0.125f)) + 100.0f - 200.0f * t.k; },
          [](const Terms& t) { return -(t.S * 0.125f) - 200.0f * t.k; },
          [](const Terms& t) { return t.S * 0.125f + 200.0f * t.k; },
          [](const Terms& t) { return 3.0f * (t.S * 0.125f) - 100.0f + 200.0f * t.k; }},
         {[](const Terms& t) { return t.B * 0.25f + 3.5f * t.ch - 60.0f - 120.0f * t.k; },
          [](const Terms& t) { return -3.5f * t.ch - t.B * 0.25f - 100.0f - 120.0f * t.k; }}},
        {630,
         {{0, 7}, {8, 15}, {16, 22}, {23, 29}},
         {{0, 10}, {11, 20}},
         QuartersZoom,
         {[](const Terms& t) { return -(3.0f * (t.S * 0.125f)) + 100.0f - 200.0f * t.k; },
          [](const Terms& t) { return -(t.S * 0.125f) + 70.0f - 200.0f * t.k; },
          [](const Terms& t) { return t.S * 0.125f + 70.0f + 200.0f * t.k; },
          [](const Terms& t) { return 3.0f * (t.S * 0.125f) - 100.0f + 200.0f * t.k; }},
         {[](const Terms& t) { return t.B * 0.25f + 5.5f * t.ch - 60.0f - 120.0f * t.k; },
          [](const Terms& t) { return -5.0f * t.ch - t.B * 0.25f - 100.0f - 120.0f * t.k; }}},
        {1200,
         {{0, 7}, {8, 15}, {16, 23}, {24, 31}, {32, 39}},
         {{0, 9}, {10, 19}, {20, 29}},
         [](const Terms& t) { return t.S * 0.2f + t.S * 0.012f + 100.0f * t.k; },
         // A fifth and two fifths of S are S / 5 and S / 5 + S / 5 here.
         {[](const Terms& t) { return -(t.S / 5.0f + t.S / 5.0f) + 60.0f - 400.0f * t.k; },
          [](const Terms& t) { return -(t.S / 5.0f) + 30.0f - 200.0f * t.k; },
          [](const Terms&) { return 0.0f; }, [](const Terms& t) { return t.S / 5.0f - 30.0f + 200.0f * t.k; },
          [](const Terms& t) { return t.S / 5.0f + t.S / 5.0f - 60.0f + 400.0f * t.k; }},
         // The largest grid's camera heights take no k term.
         {[](const Terms& t) { return t.B * 0.2f + 10.0f * t.ch - 40.0f; },
          [](const Terms& t) { return t.B * 0.2f + t.ch - 60.0f; },
          [](const Terms& t) { return -10.0f * t.ch - t.B * 0.2f - 100.0f; }}},
    };
    return layouts;
}

int BandOf(const std::vector<Band>& bands, int i) {
    for (std::size_t b = 0; b < bands.size(); ++b)
        if (bands[b].Holds(i))
            return static_cast<int>(b);
    return -1;
}

} // namespace

// A ratio of 1.5 and a picture 1200 wide give S = 900, B = -100 and k = 0.6667. k shrinks as the
// ratio grows and turns negative above 2.1666667. A width of 0 makes S and B 0, which leaves the
// formulas only their fixed parts and the k and ch terms.
Terms Terms::Of(float ratio, int pictureWidth, int cellHeight) {
    Terms terms;
    terms.S = ratio * static_cast<float>(pictureWidth) * 0.5f;
    terms.B = -terms.S / 9.0f;
    terms.k = 2.1666667f - ratio;
    terms.ch = static_cast<float>(cellHeight);
    return terms;
}

// Only the piece count is compared, not the shape of the grid; a count outside the table gives
// nothing.
std::optional<SplitScreenLayout> SplitScreenLayout::Of(int pieces, const Terms& terms) {
    for (const GridLayout& grid : Layouts()) {
        if (grid.pieces != pieces)
            continue;
        SplitScreenLayout layout;
        // The bands are copied into the result so that RegionOf and Assign can work from the
        // layout alone.
        layout.columns = grid.columns;
        layout.rows = grid.rows;
        layout.zoom = grid.zoom(terms);
        // Regions are numbered along the rows of bands, by the same rule as in RegionOf; the two
        // must change together, or a region's pieces and its camera position no longer belong
        // together.
        for (std::size_t r = 0; r < grid.rows.size(); ++r)
            for (std::size_t c = 0; c < grid.columns.size(); ++c)
                layout.cameraPos[static_cast<int>(r * grid.columns.size() + c)] = {grid.x[c](terms),
                                                                                   grid.y[r](terms)};
        return layout;
    }
    return std::nullopt;
}

// In the 280 grid, column 12 lies in column band 2 and row 8 in row band 1, so the region is 1 * 4
// + 2 = 6.
int SplitScreenLayout::RegionOf(int column, int row) const {
    const int c = BandOf(columns, column), r = BandOf(rows, row);
    return c < 0 || r < 0 ? -1 : r * static_cast<int>(columns.size()) + c;
}

std::map<int, std::vector<engine::Ref<JigsawCellGroup>>>
SplitScreenLayout::Assign(const std::map<int, engine::Ref<JigsawCellGroup>>& cellGroups) const {
    std::map<int, std::vector<engine::Ref<JigsawCellGroup>>> regions;
    // Indexing creates the entry, so a region that receives no group still has an empty list.
    for (int region = 0; region < regionCount(); ++region)
        regions[region];
    // A group goes whole into the region of its first piece, even if its other pieces lie
    // elsewhere. Groups that are gone or have no piece are left out. The map is walked in index
    // order, so each region's list keeps that order.
    for (const auto& [index, groupRef] : cellGroups) {
        const JigsawCellGroup* group = groupRef.get();
        const JigsawCell* first = group ? group->FirstCell() : nullptr;
        if (!first)
            continue;
        if (const int region = RegionOf(first->Info.pos.x, first->Info.pos.y); region >= 0)
            regions[region].push_back(groupRef);
    }
    return regions;
}

void SplitScreenLayout::Apply(GSInitialized& setUp) {
    Context& context = *setUp.context;
    setUp.splitCellGroups.clear();
    setUp.cameraPos.clear();
    // The cell height is taken from the first piece of group 0 and stands for every piece; without
    // that piece it is 0.
    const auto first = setUp.cellGroups.find(0);
    const JigsawCell* piece =
        first == setUp.cellGroups.end() || !first->second ? nullptr : first->second->FirstCell();
    const auto& picture = context.texture ? context.texture : context.sourceTexture;
    const Terms terms =
        Terms::Of(setUp.ratio, picture ? picture->width() : 0, piece ? piece->Info.cellSize.y : 0);
    // For a count without a layout the zoom stays as it was, while the lists and positions cleared
    // above stay empty.
    if (const auto layout = Of(setUp.numberX * setUp.numberY, terms)) {
        setUp.cameraPos = layout->cameraPos;
        if (auto* camera = GSInitialized::MainCamera())
            camera->SetOrthographicSize(layout->zoom);
        context.cameraOrthographicSize = layout->zoom;
        setUp.splitCellGroups = layout->Assign(setUp.cellGroups);
    }
    // Done outside the branch so that the context never keeps the positions of an earlier board.
    context.cameraPos = setUp.cameraPos;
}

void SplitScreenLayout::CreateEdges(GSInitialized& setUp) {
    setUp.edgesCellGroups.clear();
    engine::SceneObject* root = setUp.rootEdges.get();
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    if (root)
        for (std::size_t i = root->transform().childCount(); i > 0; --i)
            engine::SceneObject::Destroy(&root->transform().GetChild(i - 1).sceneObject());
    const auto& source = setUp.context->sourceTexture;
    const Int2 textureSize{source ? source->width() : 0, source ? source->height() : 0};
    const Int2 number{setUp.numberX, setUp.numberY};
    for (int py = 0; py < setUp.numberY; ++py)
        for (int px = 0; px < setUp.numberX; ++px) {
            auto object =
                engine::Resources::Instantiate(setUp.prefGroupEdge, root ? &root->transform() : nullptr);
            auto* edge = object ? object->GetComponent<JigsawCell>() : nullptr;
            // A piece that could not be made gets no entry, so edgesCellGroups can have gaps in
            // its keys.
            if (!edge)
                continue;
            object->transform().SetLocalScale({1, 1, 1});
            object->transform().SetLocalRotation(0);
            // Cells are numbered along the rows: with 7 columns, column 3 of row 2 is 3 + 7 * 2 =
            // 17.
            const int n = px + setUp.numberX * py;
            edge->SetCell({{px, py}, number, setUp.cellSize, textureSize}, n);
            object->transform().SetLocalPosition(kOutlineParked);
            setUp.edgesCellGroups[n] = edge->ref<JigsawCell>();
        }
}
