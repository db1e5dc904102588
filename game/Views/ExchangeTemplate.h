#pragma once
// The cut preview page template "View/UIExchange": a calm full-screen page with a title,
// a spinning indicator while the picture is fetched ("loading") and a progress bar that
// follows the download and the cut ("loadingEnd").

#include <string_view>

class ExchangeTemplate {
public:
    static constexpr std::string_view kPath = "View/UIExchange";
    static void Register();
};
