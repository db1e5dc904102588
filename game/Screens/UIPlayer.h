#pragma once
// The player's own puzzles: every started picture from the play history, in two lists
// switched by two sub-tabs (all, and those still in progress). A delete mode lets the
// player select pictures and delete them after a question; the home page's title
// follows the selection (HOME_TEXT_ANIMATOR).
//
// A history entry whose record is missing, or whose picture is no longer in the
// catalogue, has nothing to show: it is skipped and logged.

#include "Shared/CatalogueIndexes.h"
#include "Shared/PlayerRecords.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace engine::ui {
class ScrollView;
class Text;
class Toggle;
} // namespace engine::ui

class UIContentPlayer;

class UIPlayer : public engine::Component {
public:
    static constexpr const char* kTitle = "Player";
    static constexpr const char* kSelected = "Selected Puzzle : ";

    std::string itemTemplate;
    engine::Ref<engine::SceneObject> setting;
    engine::Ref<engine::ui::Text> allPuzzle;
    engine::Ref<engine::ui::Text> inProgress;
    engine::Ref<engine::ui::ScrollView> allScroll;
    engine::Ref<engine::ui::ScrollView> progressScroll;
    engine::Ref<engine::SceneObject> delete_;
    engine::Ref<engine::SceneObject> Del;
    engine::Ref<engine::SceneObject> Clo;
    engine::Ref<engine::ui::Toggle> all;
    engine::Ref<engine::ui::Toggle> progress;
    PictureIndex picturesAll2;
    engine::OrderedMap<std::string, Played> playedAll2;
    PictureIndex picturesProgress2;
    engine::OrderedMap<std::string, Played> playedProgress2;
    // The catalogue's pictures by category, shared with the context rather than copied.
    std::shared_ptr<const GroupPicturesIndex> group2Pictures;

    // The pictures selected in delete mode, by id.
    static inline std::map<std::string, engine::Ref<engine::SceneObject>> selected2;

    void SetData(std::shared_ptr<const GroupPicturesIndex> pictures);
    void UpDate();
    void OpenAll(bool isOn);
    void OpenProgress(bool isOn);
    void OpenDelete();
    void ConfirmDelete();
    void CancelDelete();
    void OnConfirm();
    static void UpdataText();
    void LoadAllPuzzle2(const PictureIndex& pictures, const engine::OrderedMap<std::string, Played>& played);
    void LoadInProgress2(const PictureIndex& pictures, const engine::OrderedMap<std::string, Played>& played);

    void OnEnabled() override;
    void OnDestroyed() override;

    UIContentPlayer* allList() const;
    UIContentPlayer* progressList() const;
    bool isDeleteMode() const;

private:
    static UIContentPlayer* ListOf(const engine::ui::ScrollView* scroll);
    static void ShowDeleteMarks(UIContentPlayer* list);
    void SetTitle(const std::string& text);
};
