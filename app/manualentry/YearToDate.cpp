/*
 * Keeps the year-to-date amounts of the IN14 store in step. updateRow sets each ANO from ANT plus
 * MES on the current record. carryForward walks the months from a given one towards December and
 * sets each record's ANT from the previous month's ANO for the same line. Lines of two months are
 * matched by a key made of GRUPO, ITEM and that pair's occurrence in the month, counted in dataset
 * order.
 */
#include "YearToDate.h"
#include "CvIn14Layout.h"
#include "platform/dataset/ClientDataset.h"
#include <QHash>
#include <array>

namespace tcecv::app::YearToDate {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;

namespace {

using Totals = std::array<Currency, 3>;
// Line key: group, item and the occurrence of that pair (the index does not make it unique).
using LineKey = QString;

LineKey lineKey(ClientDataset &ds, QHash<QString, int> &seen)
{
    const QString base = QString::number(ds.fieldByName(QStringLiteral("GRUPO")).asInteger()) + u'/'
        + QString::number(ds.fieldByName(QStringLiteral("ITEM")).asInteger());
    // E.g. group 2, item 5 seen twice in a month gives "2/5#0" and then "2/5#1", so repeated pairs
    // match only when both months list them in the same order.
    return base + u'#' + QString::number(seen[base]++);
}

QHash<LineKey, Totals> monthTotals(ClientDataset &ds, const MonthKey &key)
{
    QHash<LineKey, Totals> out;
    QHash<QString, int> seen;
    ds.setFilter(CvIn14Layout::monthFilter(key));
    for (ds.first(); !ds.eof(); ds.next()) {
        Totals t;
        for (size_t i = 0; i < 3; ++i)
            t[i] = ds.fieldByName(CvIn14Layout::measures()[i].ano).asCurrency();
        out.insert(lineKey(ds, seen), t);
    }
    return out;
}

} // namespace

void updateRow(ClientDataset &ds)
{
    for (const auto &m : CvIn14Layout::measures())
        ds.fieldByName(m.ano).setAsCurrency(ds.fieldByName(m.ant).asCurrency() + ds.fieldByName(m.mes).asCurrency());
}

void carryForward(ClientDataset &ds, const MonthKey &from)
{
    const int start = from.month();
    ds.setFiltered(true);
    QHash<LineKey, Totals> previous;
    // For January there is no previous month, so its ANT amounts are kept as stored and only ANO
    // is recomputed.
    if (start > 1)
        previous = monthTotals(ds, from.withMonth(start - 1));
    for (int month = start; month <= 12; ++month) {
        ds.setFilter(CvIn14Layout::monthFilter(from.withMonth(month)));
        // The walk stops at the first month with no records, and any month after it is left
        // untouched.
        if (ds.isEmpty())
            break;
        QHash<LineKey, Totals> current;
        QHash<QString, int> seen;
        for (ds.first(); !ds.eof(); ds.next()) {
            const LineKey key = lineKey(ds, seen);
            ds.edit();
            const auto carried = previous.constFind(key);
            // A line with no match in the previous month keeps its own ANT.
            if (carried != previous.constEnd())
                for (size_t i = 0; i < 3; ++i)
                    ds.fieldByName(CvIn14Layout::measures()[i].ant).setAsCurrency((*carried)[i]);
            updateRow(ds);
            Totals t;
            for (size_t i = 0; i < 3; ++i)
                t[i] = ds.fieldByName(CvIn14Layout::measures()[i].ano).asCurrency();
            ds.post();
            current.insert(key, t);
        }
        // The next month is matched against the ANO amounts just computed for this one, so a
        // change ripples through every later month.
        previous = std::move(current);
    }
}

} // namespace tcecv::app::YearToDate
