#pragma once
// The home page (dialog HOME, template "View/UIHome"), on the fixed layer while the home
// procedure runs. For now it is the page's background and title; the library, daily and
// own-puzzle views arrive with the home screens.

#include "UI/UIBase.h"

#include <string_view>

class UIHomePage : public UIBase {
public:
    static constexpr std::string_view kPath = "View/UIHome";
    // Registers the page's template.
    static void RegisterTemplate();
};
