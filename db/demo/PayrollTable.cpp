/*
 * Writes the demo payroll export as a Paradox table of head counts and monthly pay per position,
 * then registers the folder as the data alias CONTAS in tcecv.ini. The rows come only from the
 * fixed position table, the year and the scale, with no random draws. The table is rewritten on
 * each call, but an existing ini file is left alone.
 */
#include "PayrollTable.h"
#include "platform/paradox/ParadoxWriter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tcecv::demo {

using tcecv::paradox::ParadoxField;

void writeDemoPayroll(const QString &dir, int year, int scale)
{
    // mkpath also succeeds when the folder already exists, so a repeat run fails only if the
    // folder cannot be created.
    const QString contas = QDir(dir).absoluteFilePath(QStringLiteral("CONTAS"));
    if (!QDir().mkpath(contas))
        throw std::runtime_error(QStringLiteral("não foi possível criar %1").arg(contas).toStdString());
    struct Position {
        const char *cargo;
        int perScale;  ///< head count at scale 1
        int monthPay;  ///< pay of one employee, in reais
    };
    // Fixed figures: the same table for the same year and scale.
    const Position positions[] = {
        {"PROFESSOR NÍVEL I", 24, 1450}, {"PROFESSOR NÍVEL II", 11, 1980}, {"PROFESSOR LEIGO", 2, 910},
        {"DIRETOR DE ESCOLA", 3, 2600},  {"SUPERVISOR EDUCACIONAL", 1, 2350}, {"ORIENTADORA EDUCACIONAL", 1, 2350},
    };
    std::vector<std::vector<QVariant>> rows;
    // Only March and December get rows, six positions each, so the table always has twelve rows.
    for (int month : {3, 12}) {
        // The month is padded to two digits and followed by a slash and the four-digit year, which
        // exactly fills the seven characters of MESANO.
        const QString mesAno = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
        for (const Position &p : positions) {
            const int count = p.perScale * scale;
            // December pays the thirteenth salary too.
            const qint64 cents = qint64(count) * p.monthPay * 100 * (month == 12 ? 2 : 1);
            // Every field is stored as text; the amount uses a decimal comma and no thousands
            // separator, so 13,920,000 cents becomes "139200,00".
            rows.push_back({mesAno, QString::fromUtf8(p.cargo), QString::number(count),
                            QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'))});
        }
    }
    tcecv::paradox::writeParadoxTable(
        QDir(contas).filePath(QStringLiteral("C_ANEXO9.DB")),
        {ParadoxField::alpha(QStringLiteral("MESANO"), 7), ParadoxField::alpha(QStringLiteral("DESCCARGO"), 60),
         ParadoxField::alpha(QStringLiteral("QTDFUNC"), 6), ParadoxField::alpha(QStringLiteral("VALORMES"), 15)},
        rows);

    const QString ini = QDir(dir).filePath(QStringLiteral("tcecv.ini"));
    // The existence check comes after the table is written, so an existing ini still gets a fresh
    // table but no new alias.
    if (QFileInfo::exists(ini))
        return; // the user's own settings stay as they are
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("não foi possível gravar %1").arg(ini).toStdString());
    // The alias value ends in a slash after the absolute CONTAS path.
    f.write(QStringLiteral("[ALIAS]\nCONTAS=%1/\n").arg(contas).toUtf8());
}

} // namespace tcecv::demo
