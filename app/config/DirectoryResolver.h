#pragma once
#include "VorpConfig.h"
#include <QString>

namespace tcecv::app {

/// The directory of a kind ("B" database, "D" local data, "RTM" templates; case-insensitive),
/// ending with a separator, computed from the configuration without touching the disk.
/// Any other kind gives an empty text. Throws ConfigError for "B" and "D" when Ano is invalid.
QString resolveDirectory(const VorpConfig &config, const QString &kind);

/// resolveDirectory plus, for "RTM", creation of the directory (one level) when absent;
/// throws DirectoryError ("Não é possível criar o diretório: " + directory) when that fails.
QString RETORNA_DIRETORIO(const VorpConfig &config, const QString &kind);

/// The same, reading Vorp.ini in the program's directory at each call; throws ConfigError when
/// the file is missing.
QString RETORNA_DIRETORIO(const QString &kind);

/// The database connection string: directory "B" + "VORP" + Ano + ".FDB".
QString databaseConnectionString(const VorpConfig &config);

} // namespace tcecv::app
