#pragma once
#include "ErrorTranslation.h"
#include <QString>

namespace tcecv::app {

/// Web address named in the structure-error text (where the table definitions are downloaded).
QString siteFabricante();

/// Line break inside the translated texts.
inline constexpr char16_t kQuebraLinha = u'\n';

/// Translates an error message into the Portuguese text the user sees: the first rule that
/// matches wins; an unknown message is shown unchanged and an empty one not at all.
ErrorTranslation TRADUZ_ERRO(const QString &msg);

} // namespace tcecv::app
