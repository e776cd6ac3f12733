/*
 * A replaceable global: appDialogs returns the installed dialogs, otherwise the default message
 * boxes.
 */
#include "AppDialogs.h"

namespace tcecv::app {

namespace {
Dialogs *g_dialogs = nullptr;
}

Dialogs &appDialogs()
{
    return g_dialogs ? *g_dialogs : defaultAppDialogs();
}

void setAppDialogs(Dialogs *dialogs)
{
    g_dialogs = dialogs;
}

} // namespace tcecv::app
