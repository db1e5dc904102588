#pragma once
// One entry of the piece-count wheel: the slot it is in (0 the centre, negative to the
// left) and, from the wheel's shared slot table, the scale and background of that slot.

#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>

struct ScrollDifficultyStruct {
    float position = 0;
    float scale = 1;
    // Index of the slot's background: 0 the centre, 1 its neighbours, 2 all others.
    int sprite = 0;
};

class UIDifficultyItem : public engine::Component {
public:
    using Pairs = std::map<int, ScrollDifficultyStruct>;

    // Puts the item in slot `n` with `name` as its label.
    void Set(std::shared_ptr<const Pairs> table, int n, const std::string& name);
    void Next();
    void Pervious();
    // Jumps to the slot's position, scale and background.
    void ResetTemp();
    int id() const { return slot; }
    const std::string& label() const { return name; }

private:
    void Set(int n);

    std::shared_ptr<const Pairs> pairs;
    int slot = 0;
    std::string name;
};
