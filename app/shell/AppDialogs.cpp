#include "AppDialogs.h"
#include "app/dialogs/MessageBoxDialogs.h"

namespace tcecv::app {

namespace {
Dialogs *g_dialogs = nullptr;
}

Dialogs &appDialogs()
{
    static MessageBoxDialogs boxes;
    return g_dialogs ? *g_dialogs : boxes;
}

void setAppDialogs(Dialogs *dialogs)
{
    g_dialogs = dialogs;
}

} // namespace tcecv::app
