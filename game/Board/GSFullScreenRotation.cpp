/*
 * Passes Handle on to GSFullScreen unchanged; rotation needs no extra step there.
 */
#include "Board/GSFullScreenRotation.h"

void GSFullScreenRotation::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    GSFullScreen::Handle(status, std::move(shared));
}
