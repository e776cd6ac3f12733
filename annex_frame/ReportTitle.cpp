#include "ReportTitle.h"
#include "HeaderTexts.h"
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace tcecv::frame {

namespace {

// Words written in capitals read as words again ("SAÚDE" → "Saúde"); Roman numerals, single
// letters and codes with digits stay as written.
QString readable(const QString &caption)
{
    static const QRegularExpression roman(QStringLiteral("^[IVXLCDM]+$"));
    QStringList words = caption.split(u' ');
    for (QString &w : words) {
        const bool capitals = w.size() > 1 && w == w.toUpper()
                              && std::all_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); });
        if (capitals && !roman.match(w).hasMatch())
            w = w.left(1) + w.mid(1).toLower();
    }
    return words.join(u' ');
}

} // namespace

QString annexReportTitle(const QString &windowTitle, int month, const QString &fiscalYear)
{
    static const QRegularExpression prefix(QStringLiteral("^\\s*TCE-CV[\\s-]*"));
    QString caption = windowTitle;
    caption.remove(prefix);
    caption = readable(caption.simplified());
    if (caption.isEmpty())
        caption = QStringLiteral("Relatório");
    if (month < 1 || month > 12)
        return caption;
    return caption + QStringLiteral(" - ") + monthLabel(month, fiscalYear.trimmed().left(4));
}

} // namespace tcecv::frame
