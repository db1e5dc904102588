#pragma once
// The toast template "View/UIToast": a dark pill with one line of text, low on the
// screen, above where thumbs rest.

#include <string_view>

class ToastTemplate {
public:
    static constexpr std::string_view kPath = "View/UIToast";
    static void Register();
};
