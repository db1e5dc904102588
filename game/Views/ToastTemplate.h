#pragma once
// The toast template "View/UIToast": a dark pill with one line of text, low on the
// screen, above where thumbs rest.

#include "UI/UIToast.h"

#include <string_view>

class ToastTemplate {
public:
    static constexpr std::string_view kPath = UIToast::kPath;
    static void Register();
};
