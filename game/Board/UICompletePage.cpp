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
    const std::shared_ptr<Context> game = GameContext();
    if (auto* picture = image.get())
        picture->SetTexture(game ? game->texture : nullptr);
    if (auto* line = summary.get(); line && game) {
        const int pieces = game->piecesX * game->piecesY;
        std::string text = std::to_string(pieces) + " pieces";
        if (!game->picture.name.empty())
            text = game->picture.name + "  \xC2\xB7  " + text;
        line->SetText(std::move(text));
    }
    FitPicture();
}

void UICompletePage::FitPicture() {
    auto* picture = image.get();
    auto* holder = frame.get();
    const std::shared_ptr<engine::Texture> texture = picture ? picture->texture() : nullptr;
    if (!picture || !holder || !texture || texture->width() <= 0 || texture->height() <= 0)
        return;
    const engine::Vec2 inset{2 * kFrameInset, 2 * kFrameInset};
    const engine::Vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    const engine::Vec2 fitted = PictureFit::Inside(size, kFrameMax - inset);
    engine::ui::RectTransform::Of(picture->sceneObject()).SetSizeDelta(fitted);
    engine::ui::RectTransform::Of(*holder).SetSizeDelta(fitted + inset);
}

void UICompletePage::OnClose() {
    GPGame::Back();
    UIManagement::Instance().Close(DIALOG_TYPE::GAME);
}

bool UICompletePage::OnBack() {
    OnClose();
    return true;
}
