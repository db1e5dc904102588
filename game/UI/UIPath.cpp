/*
 * Looks up a dialog's template path by its id.
 */
#include "UI/UIPath.h"

std::string UIPath::Path(DIALOG_TYPE dialog) {
    switch (dialog) {
    case DIALOG_TYPE::LOADING:
        return "View/UILoading";
    case DIALOG_TYPE::HOME:
        return "View/UIHome";
    // Here and for DIFFICULTY the template's name differs from the id, so a path cannot be built
    // from the enumerator.
    case DIALOG_TYPE::TRANSITION:
        return "View/UIExchange";
    case DIALOG_TYPE::GAME:
        return "View/UIGame";
    case DIALOG_TYPE::SETTING:
        return "View/UISetting";
    case DIALOG_TYPE::DIFFICULTY:
        return "View/UISelectDifficulty";
    case DIALOG_TYPE::NOT_NETWORK:
        return "View/UINotNetwork";
    case DIALOG_TYPE::COMPLETE:
        return "View/UIComplete";
    case DIALOG_TYPE::CONFIRM_DELETE:
        return "View/UIConfirmDelete";
    case DIALOG_TYPE::CONFIRM:
        return "View/UIConfirm";
    // An id without a case of its own gets an empty path, not an error.
    default:
        return "";
    }
}
