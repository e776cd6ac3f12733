#include "AmountsCsv.h"
#include "platform/dataset/TypedAmount.h"

namespace tcecv::app {

namespace {

QString unquoted(QString cell)
{
    cell = cell.trimmed();
    if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
        cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
    return cell;
}

} // namespace

AmountsCsv AmountsCsv::parse(const QByteArray &bytes)
{
    AmountsCsv out;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        QString text = lines[i];
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (text.trimmed().isEmpty())
            continue;
        QStringList cells = text.split(u';');
        for (QString &c : cells)
            c = unquoted(c);
        while (cells.size() > 4 && cells.last().isEmpty())
            cells.removeLast(); // trailing separators some spreadsheets add
        const bool heading = first && !cells.isEmpty() && cells[0].compare(QLatin1String("Item"), Qt::CaseInsensitive) == 0;
        first = false;
        if (heading)
            continue;
        if (cells.size() != 4) {
            out.m_problems << QStringLiteral("linha %1: são esperadas 4 colunas (Item;Empenhado;Liquidado;Pago), há %2")
                                  .arg(number)
                                  .arg(cells.size());
            continue;
        }
        Line line;
        line.lineNumber = number;
        bool ok = false;
        line.item = cells[0].toInt(&ok);
        if (!ok) {
            out.m_problems << QStringLiteral("linha %1: o item \"%2\" não é um número").arg(number).arg(cells[0]);
            continue;
        }
        bool lineOk = true;
        tcecv::dataset::Currency *targets[] = {&line.empenhado, &line.liquidado, &line.pago};
        for (int c = 1; c <= 3; ++c) {
            if (cells[c].isEmpty())
                continue; // an empty cell is zero
            const auto amount = tcecv::dataset::parseTypedAmount(cells[c]);
            if (!amount) {
                out.m_problems << QStringLiteral("linha %1: \"%2\" não é um número").arg(number).arg(cells[c]);
                lineOk = false;
                continue;
            }
            *targets[c - 1] = *amount;
        }
        if (lineOk)
            out.m_lines.push_back(line);
    }
    return out;
}

} // namespace tcecv::app
