#pragma once
#include "MonthKey.h"
#include <QString>
#include <array>

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// The record layout, index and filters of the store "CVIN14.XML" of education annexes 08 and 09.
namespace CvIn14Layout {

inline const QString FileName = QStringLiteral("CVIN14.XML");
inline const QString IndexName = QStringLiteral("INDICE");
inline const QString IndexFields = QStringLiteral("ANEXO;ANO;MES;GRUPO;ITEM");

/// One measure (committed, liquidated, paid): up to the previous month, in the month, up to the month.
struct Measure {
    QString ant;
    QString mes;
    QString ano;
};
/// EMP*, LIQ*, PAG*.
const std::array<Measure, 3> &measures();

/// Defines the store's fields on a closed dataset (replacing any it had).
void defineFields(tcecv::dataset::ClientDataset &ds);
/// "ANEXO = 8 and ANO = 2007 and MES = 3".
QString monthFilter(const MonthKey &key);
/// Sets index "INDICE" as the only one and current, and the month's filter, active.
void indexAndFilter(tcecv::dataset::ClientDataset &ds, const MonthKey &key);

} // namespace CvIn14Layout

} // namespace tcecv::app
