/*
 * Defines the abstract launcher's virtual destructor out of line.
 */
#include "AnnexLauncher.h"

namespace tcecv::app {

AnnexLauncher::~AnnexLauncher() = default;

} // namespace tcecv::app
