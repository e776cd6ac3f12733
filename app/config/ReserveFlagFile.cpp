/*
 * Reads and writes one flag through IniFile and IniWriter under section BALANCETE, key VINCULO.
 */
#include "ReserveFlagFile.h"
#include "IniFile.h"
#include "IniWriter.h"

namespace tcecv::app {

namespace {
const QString kSection = QStringLiteral("BALANCETE");
const QString kKey = QStringLiteral("VINCULO");
} // namespace

bool ReserveFlagFile::read(const QString &path)
{
    const IniFile ini = IniFile::load(path);
    if (!ini.exists())
        return true;
    // The match is case-sensitive, so true in lower case or a present empty value reads as false.
    return ini.value(kSection, kKey, QStringLiteral("TRUE")) == QLatin1String("TRUE");
}

void ReserveFlagFile::write(const QString &path, bool checked)
{
    IniWriter::writeValue(path, kSection, kKey, checked ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

} // namespace tcecv::app
