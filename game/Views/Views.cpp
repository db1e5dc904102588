#include "Views/Views.h"

#include "Screens/UIHomePage.h"
#include "Views/DialogTemplates.h"
#include "Views/LoadingTemplate.h"
#include "Views/SettingTemplate.h"
#include "Views/ToastTemplate.h"

void Views::RegisterTemplates() {
    LoadingTemplate::Register();
    UIHomePage::RegisterTemplate();
    DialogTemplates::Register();
    SettingTemplate::Register();
    ToastTemplate::Register();
}
