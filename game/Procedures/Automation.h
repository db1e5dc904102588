#pragma once

// The game's part of the automation interface: probes for `wait-until` / `expect`
// and the game's fields of `state`.
class Automation {
public:
    static void Register();
};
