#pragma once
// A category tab of the library: a toggle with two labels (its first child and that
// child's first child) showing the category's name. Switched on, it asks the picture
// view to show the category's list (ACTIVE_CONTENT).

#include "engine/scene/Component.h"

#include <string>

namespace engine::ui {
class ToggleGroup;
}

class UIAreaText : public engine::Component {
public:
    std::string groupName;

    void LoadGroup(engine::ui::ToggleGroup* toggleGroup, bool isOn);
    void toggleEvent(bool isOn);
};
