#pragma once
// Split-screen play: the board played region by region. This holds the region being
// played; the region's camera flight, its tray, its link rule and its own completion
// check belong with the split-screen layout and are not part of this class yet, so
// until then it plays like the board without camera gestures.

#include "Board/GSOnPlaying.h"

class GSOnSplit : public GSOnPlaying {
public:
    explicit GSOnSplit(std::shared_ptr<Context> shared);

    // The region being played (the stored record's currentId).
    int cuttentId = 0;
};
