#pragma once
#include "app/dialogs/Dialogs.h"

namespace tcecv::app {

/// The dialogs of the run: message boxes unless a test put its own in place.
Dialogs &appDialogs();
/// Replaces the dialogs of the run (null restores the message boxes); the caller keeps ownership.
void setAppDialogs(Dialogs *dialogs);

} // namespace tcecv::app
