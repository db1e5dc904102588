#pragma once
// The loading page template "View/UILoading": the game's mark, its name and a row of
// dots that wave while the catalogue arrives.

#include <string_view>

class LoadingTemplate {
public:
    static constexpr std::string_view kPath = "View/UILoading";
    static void Register();
};
