#pragma once

#include "UI/DIALOG_TYPE.h"

#include <string>

class UIPath {
public:
    // The template path of a dialog; empty outside 1..10.
    static std::string Path(DIALOG_TYPE dialog);
};
