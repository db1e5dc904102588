/*
 * Describes the board on screen as JSON for the automation interface. Register installs callbacks
 * that read the live game each time they are called, so nothing is cached here. World positions
 * pass through the main camera to become whole screen pixels, while a group's own x, y and z stay
 * in board coordinates.
 */
#include "Board/BoardAutomation.h"

#include "Board/BoardScene.h"
#include "Board/GPGame.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "engine/platform/Script.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json ScreenPoint(const engine::Camera& camera, engine::Vec3 world) {
    // Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11.
    const engine::Vec3 screen = camera.WorldToScreen(world);
    return nlohmann::json::array({std::lround(screen.x), std::lround(screen.y)});
}

const Context* CurrentBoard() {
    const auto status = GPGame::gameStatus;
    // Each link of the chain can be missing between games, so all are tested before the context is
    // used. The camera is required as well, since Groups cannot compute screen points without it.
    if (!status || !status->state || !status->state->context || !GameStatusBase::MainCamera())
        return nullptr;
    return status->state->context.get();
}

} // namespace

void BoardAutomation::Register() {
    engine::Script::RegisterStateField("camera", [] { return Camera(); });
    // Gives a null value without a board, which differs from the empty array of a board that has
    // no groups.
    engine::Script::RegisterStateField("groups", [] {
        const Context* context = CurrentBoard();
        return context ? Groups(*context) : nlohmann::json();
    });
    engine::Script::RegisterStateField("hints", [] { return nlohmann::json(Local::hint_count()); });
}

nlohmann::json BoardAutomation::Camera() {
    const engine::Camera* camera = GameStatusBase::MainCamera();
    // The empty braces make a null JSON value, not an empty object.
    if (!camera)
        return {};
    const engine::Vec3 position = camera->transform().position();
    nlohmann::json out{{"x", position.x}, {"y", position.y}, {"size", camera->orthographicSize()}};
    if (const auto* area = engine::SceneObject::Find(BoardScene::kBackground)) {
        const engine::Mat4 toWorld = area->transform().LocalToWorld();
        // The quad spans -0.5 to 0.5 in its local space, so these two opposite corners, taken
        // through its transform, enclose the whole area.
        const engine::Vec3 a = camera->WorldToScreen(toWorld.MultiplyPoint({-0.5f, 0.5f, 0}));
        const engine::Vec3 b = camera->WorldToScreen(toWorld.MultiplyPoint({0.5f, -0.5f, 0}));
        // Minimum and absolute difference make the result independent of which corner lands where:
        // corners (100, 650) and (500, 50) give [100, 50, 400, 600]. Sizes are rounded from the
        // exact difference, so left plus width may miss the rounded right edge by one pixel: 0.4
        // to 10.6 gives left 0 and width 10, though 10.6 rounds to 11.
        out["area"] = {std::lround(std::min(a.x, b.x)), std::lround(std::min(a.y, b.y)),
                       std::lround(std::abs(b.x - a.x)), std::lround(std::abs(b.y - a.y))};
    }
    return out;
}

nlohmann::json BoardAutomation::Groups(const Context& context) {
    const engine::Camera* camera = GameStatusBase::MainCamera();
    nlohmann::json list = nlohmann::json::array();
    if (!camera)
        return list;
    for (const auto& [index, groupRef] : context.cellGroups) {
        const JigsawCellGroup* group = groupRef.get();
        if (!group)
            continue;
        nlohmann::json cells = nlohmann::json::array();
        // Pieces whose reference no longer resolves are left out, so the list can be shorter than
        // group->cells.
        for (const auto& cell : group->cells)
            if (const auto* piece = cell.get())
                cells.push_back(piece->index);
        // Relative to the group's parent, unlike the screen points below, which start from world
        // positions.
        const engine::Vec3 position = group->transform().localPosition();
        nlohmann::json entry{{"index", group->index},
                             {"cells", std::move(cells)},
                             {"freeze", group->freeze},
                             {"active", group->sceneObject().activeInHierarchy()},
                             {"x", position.x},
                             {"y", position.y},
                             {"z", position.z},
                             {"turn", group->Turn()},
                             {"scale", group->shownScale()}};
        // A group without a first piece is still listed, but has neither "screen" nor "target".
        if (const JigsawCell* first = group->FirstCell()) {
            entry["screen"] = ScreenPoint(*camera, first->transform().position());
            // Projected like the current position, so the difference between "target" and "screen"
            // is the drag in pixels that brings this piece to its place.
            entry["target"] = ScreenPoint(*camera, first->rightPos);
        }
        list.push_back(std::move(entry));
    }
    return list;
}
