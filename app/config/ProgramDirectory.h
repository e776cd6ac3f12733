#pragma once
#include <QString>

namespace tcecv::app {

/// The program's directory: $VORP_DIR when set and not empty, else the executable's directory.
QString programDirectory();

/// The path of `name` in `directory`; on a case-sensitive file system an existing file whose
/// name differs only in case is used (the configuration is spelled "Vorp.ini" and "vorp.ini").
/// When no such file exists the plain joined path is returned.
QString configFilePath(const QString &directory, const QString &name);

/// Vorp.ini, zurozur.ini and tcecv.ini in the program's directory.
QString vorpIniPath();
QString zurozurIniPath();
QString settingsIniPath();

} // namespace tcecv::app
