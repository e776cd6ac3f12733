#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace tcecv::frame {

/// Number of the last day of month 1..12 of a year; ConversionError for another month.
int ULTIMO_DIA_MES(int month, int year);

/// The text read as an integer and written back in decimal, padded on the left with "0" up to
/// `width`; a longer number is not cut. ConversionError when the text is not an integer.
QString ZERO_ESQUERDA(const QString &text, int width);
/// The same for a number already in hand.
QString ZERO_ESQUERDA(int value, int width);

/// The value rounded to `decimals` (0..18) places the way the reports always rounded: written
/// with 18 significant digits, cut at the last place with halves away from zero, read back.
double ARREDONDA(int decimals, double value);

/// Alias name → directory, as configured.
using AliasDirectories = QList<QPair<QString, QString>>;
/// The directory configured for a data alias (name compared case-insensitively), or empty.
QString CAMINHO_ALIAS(const QString &alias, const AliasDirectories &aliases);

} // namespace tcecv::frame
