#pragma once
#include <QString>

namespace tcecv::app {

/// The template directory: `RETORNA_DIRETORIO`("RTM") of the configuration in Vorp.ini, resolved
/// at each call and not created here (`CARREGA_LAYOUT` creates it when a template is loaded or saved).
/// Throws ConfigError when Vorp.ini is missing or invalid.
QString templateDirectory();

} // namespace tcecv::app
