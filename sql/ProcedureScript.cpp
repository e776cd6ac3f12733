/*
 * Loads the procedure installation script embedded in the Qt resources and lists the procedures it
 * creates, by matching each line that begins with CREATE OR ALTER PROCEDURE and keeping the names
 * in script order.
 */
#include "ProcedureScript.h"
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace tcecv::sql {

QString procedureScript()
{
    QFile file(QStringLiteral(":/sql/procedures/tcecv_procedures.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("procedure script not embedded");
    return QString::fromUtf8(file.readAll());
}

QStringList procedureNames()
{
    // Read from the script itself, so the list can never disagree with it.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+PROCEDURE\\s+(\\w+)"),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    auto it = create.globalMatch(procedureScript());
    while (it.hasNext())
        names << it.next().captured(1).toUpper();
    return names;
}

} // namespace tcecv::sql
