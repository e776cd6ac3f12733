/*
 * Splits a UTF-8 semicolon CSV into rows of unquoted, trimmed cells, each numbered by its line in
 * the file, skipping blank lines and a first-line heading.
 */
#include "SemicolonCsv.h"

namespace tcecv::app {

namespace {

QString unquoted(QString cell)
{
    cell = cell.trimmed();
    // Quotes come off only after the line was split at every ';', so a quoted cell cannot hold a
    // semicolon; a lone '"' (size 1) is kept as it is.
    if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
        cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
    return cell;
}

} // namespace

std::vector<SemicolonCsvRow> readSemicolonCsv(const QByteArray &bytes, int columns, const QString &heading)
{
    std::vector<SemicolonCsvRow> rows;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    bool first = true;
    // Numbers count every line, blank ones included, so messages point at the file's real lines.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (text.trimmed().isEmpty())
            continue;
        QStringList cells = text.split(u';');
        for (QString &c : cells)
            c = unquoted(c);
        // Only empty extra cells go; e.g. 11 cells ending in two empty ones become 9, while a
        // non-empty extra cell stays and the caller sees the wrong count.
        while (cells.size() > columns && cells.last().isEmpty())
            cells.removeLast();
        // first is cleared by the first non-blank line, so a heading further down is read as data.
        const bool isHeading = first && !cells.isEmpty() && cells[0].compare(heading, Qt::CaseInsensitive) == 0;
        first = false;
        if (!isHeading)
            rows.push_back({int(i) + 1, cells});
    }
    return rows;
}

} // namespace tcecv::app
