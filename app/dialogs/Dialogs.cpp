#include "Dialogs.h"

namespace tcecv::app {

Dialogs::~Dialogs() = default;

} // namespace tcecv::app
