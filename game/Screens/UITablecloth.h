#pragma once
// A tablecloth choice: a toggle that carries a picture of the cloth. Switched on, its
// picture becomes the board's background (the first child of "Root", when a board is
// loaded) and the choice is kept for the next boards.

#include "engine/scene/Component.h"

class UITablecloth : public engine::Component {
public:
    int index = 0; // the pattern's number, kept as the player's choice

    void ChangeBG(bool isOn);
};
