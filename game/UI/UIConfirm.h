#pragma once
// The question asked before resuming a picture with unfinished progress: continue the
// saved game, start afresh with a new difficulty, or dismiss. Loaded fresh by every show
// (it is always closed, never hidden).

#include "UI/UIBase.h"

class UIConfirm : public UIBase {
public:
    void Show(std::shared_ptr<Context> shared) override;
    // Continue: the transition scene is loaded from the main-thread queue, and its
    // completion enters the transition procedure with the context already filled in.
    void OnConfirm();
    // Start afresh: the difficulty dialog takes over.
    void OnCancel();
    // Dismiss.
    void OnCancel2();
    // The back key does what the close button does.
    bool OnBack() override;
};
