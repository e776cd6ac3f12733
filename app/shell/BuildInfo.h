#pragma once
#include <QString>

namespace tcecv::app {

/// The program's version as four numbers joined by "." (major, minor, release, build).
QString GetBuildInfo();

} // namespace tcecv::app
