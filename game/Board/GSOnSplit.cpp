#include "Board/GSOnSplit.h"

#include "Board/Context.h"
#include "Storage/PlayerSingle.h"

GSOnSplit::GSOnSplit(std::shared_ptr<Context> shared) : GSOnPlaying(std::move(shared)) {
    if (const auto played = PlayerSingle::GetPlayed(context->currentImgID))
        cuttentId = played->currentId;
}
