/*
 * Fills the completion page from the game just played and leads back out of that game.
 */
#include "Board/UICompletePage.h"

#include "Board/GPGame.h"
#include "Board/GameStatus.h"
#include "Board/PictureFit.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// The context of the game in play, as the game status machine holds it.
std::shared_ptr<Context> GameContext() {
    const auto status = GPGame::gameStatus;
    return status && status->state ? status->state->context : nullptr;
}

} // namespace

void UICompletePage::Show(std::shared_ptr<Context> shared) {
    UIBase::Show(std::move(shared));
    // Picture and text come from the game's own context; the one passed in goes to the base class
    // only and is empty after the move.
    const std::shared_ptr<Context> game = GameContext();
    // The piece picture: its colours, opaque (its alpha holds the pieces' shapes).
    if (auto* picture = image.get()) {
        picture->SetTexture(game ? game->texture : nullptr);
        picture->SetOpaqueTexture(true);
    }
    // A 6 x 8 grid gives "48 pieces", with the picture's name and a middle dot before it when
    // there is a name.
    if (auto* line = summary.get(); line && game) {
        const int pieces = game->piecesX * game->piecesY;
        std::string text = std::to_string(pieces) + " pieces";
        if (!game->picture.name.empty())
            text = game->picture.name + "  \xC2\xB7  " + text;
        line->SetText(std::move(text));
    }
    // Comes last because the frame is fitted to the picture set above.
    FitPicture();
}

void UICompletePage::FitPicture() {
    PictureFit::FitFrame(image.get(), frame.get(), kFrameMax, kFrameInset);
}

void UICompletePage::OnClose() {
    GPGame::Back();
    UIManagement::Instance().Close(DIALOG_TYPE::GAME);
}

bool UICompletePage::OnBack() {
    OnClose();
    return true;
}
