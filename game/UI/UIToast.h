#pragma once
// A short message over the fixed layer's page. It is not a dialog: it lives under the
// fixed layer's object without being registered, and destroys itself one second after
// it first appears. It fades in and out, and a long message wraps onto more lines, the
// pill growing with them.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

class UIToast : public engine::Component {
public:
    static constexpr std::string_view kPath = "View/UIToast";
    static constexpr float kLifetime = 1.0f;
    static constexpr float kFadeIn = 0.15f;
    static constexpr float kFadeOut = 0.3f;
    static constexpr int kMostLines = 3;

    // Shows `message` over the page of the fixed layer (the first child of the UI root);
    // nothing before the dialog manager exists.
    static void Present(const std::string& message);

    engine::Ref<engine::ui::Text> toast;

    void SetToast(const std::string& message);
    void OnEnabled() override;
    void OnUpdate() override;
    // How opaque the toast is `age` seconds after it appeared.
    static float Opacity(float age);

private:
    bool started = false;
    float age = 0;
    float pillAlpha = -1; // the template's, read on the first update
    float textAlpha = -1;
};
