/*
 * Forwards to the Register of six template classes; a further template class needs its own call
 * here to be registered with them.
 */
#include "Views/Views.h"

#include "Views/DialogTemplates.h"
#include "Views/DifficultyTemplate.h"
#include "Views/HomeTemplate.h"
#include "Views/LoadingTemplate.h"
#include "Views/SettingTemplate.h"
#include "Views/ToastTemplate.h"

void Views::RegisterTemplates() {
    LoadingTemplate::Register();
    HomeTemplate::Register();
    DifficultyTemplate::Register();
    DialogTemplates::Register();
    SettingTemplate::Register();
    ToastTemplate::Register();
}
