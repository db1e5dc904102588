#pragma once
// The delete question of the player's own list: how many puzzles are about to go, with
// delete and keep. Loaded fresh by every show and closed by either button.
//
// The own list (its page comes with the home screens) owns the selection. While it is on
// screen it fills the two hooks below; they must capture a Ref to the page, never a raw
// pointer, and the page clears them when it goes.

#include "UI/UIBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <functional>
#include <string>

class UIConfirmDelete : public UIBase {
public:
    static constexpr const char* kQuestion = "Delete puzzle : ";

    // How many puzzles the own list has selected (its selected2 list).
    static inline std::function<std::size_t()> selectedCount;
    // The own list's OnConfirm: deletes the selected puzzles.
    static inline std::function<void()> ownListConfirm;

    engine::Ref<engine::ui::Text> text;

    void Show(std::shared_ptr<Context> shared) override;
    void OnConfirm();
    void OnCancel();
    // The back key keeps the puzzles, as the keep button does.
    bool OnBack() override;

    // The question for `count` selected puzzles.
    static std::string Question(std::size_t count);
};
