#pragma once
#include "app/dialogs/Dialogs.h"

namespace tcecv::app {

/// The dialogs of the run: message boxes unless a test put its own in place.
Dialogs &appDialogs();
/// Replaces the dialogs of the run (null restores the message boxes); the caller keeps ownership.
void setAppDialogs(Dialogs *dialogs);
/// The dialogs when none were put in place: message boxes (a program without windows links its own).
Dialogs &defaultAppDialogs();

} // namespace tcecv::app
