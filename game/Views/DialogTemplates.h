#pragma once
// The templates of the small question dialogs: "View/UINotNetwork" (retry),
// "View/UIConfirm" (continue, start afresh, dismiss) and "View/UIConfirmDelete" (delete,
// keep). Each is a dimmed full-screen root carrying the dialog's script, with a centred
// panel.

#include <string_view>

class DialogTemplates {
public:
    static constexpr std::string_view kNotNetwork = "View/UINotNetwork";
    static constexpr std::string_view kConfirm = "View/UIConfirm";
    static constexpr std::string_view kConfirmDelete = "View/UIConfirmDelete";
    // Where the retry button's centre sits on the panel (canvas units from the centre
    // of the screen, y up).
    static constexpr float kRetryY = -250;
    static void Register();
};
