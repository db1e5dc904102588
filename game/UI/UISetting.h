#pragma once
// The settings dialog of the home screen (dynamic layer, shown over the home page and
// hidden, never closed, by its close button): the split-screen and sound switches, and
// three further controls that only click.

#include "UI/UIBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // completes the group type Toggle.h only declares

class UISetting : public UIBase {
public:
    engine::Ref<engine::ui::Toggle> play;  // split screen
    engine::Ref<engine::ui::Toggle> audio; // sound on

    // Shows the stored settings. The switches are set without reporting a change, so
    // opening the dialog neither clicks nor writes anything, and their knobs start on
    // their side.
    void Show(std::shared_ptr<Context> shared) override;
    void OnClose();
    // The back key does what the close button does.
    bool OnBack() override;
    // Applies from the next game.
    void OnPlay(bool on);
    // Stores the muted flag (the inverse of the switch) and applies it at once.
    void OnSound(bool on);
    void OnAds();
    void OnRestore();
    void OnLock(bool on);
};
