#pragma once
// The piece tray's area on the game page: tells the page when the pointer enters and
// leaves it (touches hover only while down), so that a group dragged over the tray can
// become a tray item and a tray item dragged off the tray can become a board group.

#include "engine/scene/Component.h"
#include "engine/ui/HoverHandler.h"
#include "engine/ui/Listeners.h"

class UITrayArea : public engine::Component, public engine::ui::HoverHandler {
public:
    engine::ui::Listeners<> onEnter;
    engine::ui::Listeners<> onExit;

    void OnHoverEnter(engine::ui::PointerEvent&) override { onEnter.Invoke(); }
    void OnHoverExit(engine::ui::PointerEvent&) override { onExit.Invoke(); }
};
