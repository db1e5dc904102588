#pragma once
// The cut preview page's field of the automation interface's `state` line:
//   "transition"  {"title": the picture's name, "details": the piece count line,
//                  "progress": the bar (0..1) as shown, "failure": the failure panel's
//                  message or null, "buttons": [{"name", "rect"}] every button that can be
//                  tapped now (rect [x, y, w, h] in screen pixels, y down)}
// The field is left out while no cut preview page exists. Procedures/Automation registers
// it with the rest of the automation interface.

#include <nlohmann/json_fwd.hpp>

class UIExchangePage;

class ExchangeAutomation {
public:
    static void Register();
    static nlohmann::json Page(const UIExchangePage& page);
};
