#include "MonthKey.h"
#include <QRegularExpression>
#include <stdexcept>

namespace tcecv::app {

void MonthKey::validate() const
{
    // The three texts are spliced into a dataset filter: only plain numbers may go in.
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    const int m = mes.toInt();
    if ((anexo != QLatin1String("8") && anexo != QLatin1String("9")) || !year.match(ano).hasMatch() || m < 1 || m > 12
        || mes != QString::number(m))
        throw std::invalid_argument("manual entry: invalid annex, year or month");
}

} // namespace tcecv::app
