#pragma once
// The platform's commands of the automation interface: screenshot, network, pause and
// back. Pause and back go through SDL's event queue, as the system's own events do.

namespace engine {

class PlatformCommands {
public:
    static void Register();
};

} // namespace engine
