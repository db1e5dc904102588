#pragma once
// The no-network dialog of the pop-up layer, with its retry button. Hidden by the retry
// and reused by the next failure; the retry raises NOT_NETWORK, whose listener repeats
// the work that failed.

#include "UI/UIBase.h"

class UINotNetwork : public UIBase {
public:
    void Show(std::shared_ptr<Context> shared) override;
    void Hide() override;
    void OnRetry();
    // The back key does nothing here: only the retry goes on from a failure.
    bool OnBack() override { return true; }
};
