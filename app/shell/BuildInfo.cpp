#include "BuildInfo.h"
#include <QStringList>

namespace tcecv::app {

QString GetBuildInfo()
{
    QStringList parts = QStringLiteral(TCECV_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

} // namespace tcecv::app
