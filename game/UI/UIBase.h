#pragma once
// Base of every dialog and page: a component on the root object of the dialog's
// template. The dialog manager loads it, shows, hides, closes and locks it.

#include "Frame/EventMgr.h"
#include "UI/DIALOG_FROM_TYPE.h"
#include "UI/DIALOG_TYPE.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputBlockGroup.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <vector>

class Context;

class UIBase : public engine::Component {
public:
    DIALOG_TYPE dialog = DIALOG_TYPE::NONE;
    DIALOG_FROM_TYPE from = DIALOG_FROM_TYPE::NONE;
    int layer = 0; // the holding layer's number
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::InputBlockGroup> group;
    std::shared_ptr<Context> context;

    void OnCreated() override;

    virtual void Show(std::shared_ptr<Context> shared);
    virtual void Hide();
    virtual void Close();
    bool IsOpen() const;
    // A locked dialog stays visible but pointer hits no longer reach its controls.
    virtual void SetLock(bool locked);
    bool IsLocked() const;
    // The back key while this dialog is in front: what its close or back button does.
    // False when the dialog has no such action (the key goes to the dialog under it).
    virtual bool OnBack() { return false; }

    // Puts a handler on the event bus for as long as the page is up: it goes when the
    // page is hidden or destroyed, whichever comes first (a page unloaded with its layer
    // is destroyed without being hidden, and a handler left behind would shut out the
    // next page's, since the bus keeps the first of each shape).
    template <class Signature> void RegisterEvent(EVENT_ID id, std::function<Signature> handler) {
        EventMgr::Instance().Rsgister(id, std::move(handler), this);
        boundEvents.push_back(id);
    }
    void UnregisterEvents();
    void OnDestroyed() override;

private:
    std::vector<EVENT_ID> boundEvents;
};
