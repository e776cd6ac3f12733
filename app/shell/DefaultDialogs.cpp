/*
 * The default dialogs: one function-local static message-box instance, built on first use.
 */
#include "AppDialogs.h"
#include "app/dialogs/MessageBoxDialogs.h"

namespace tcecv::app {

Dialogs &defaultAppDialogs()
{
    static MessageBoxDialogs boxes;
    return boxes;
}

} // namespace tcecv::app
