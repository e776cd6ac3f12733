/*
 * budgetLabels() returns one shared set of label names, built on the first call as a
 * function-local static and reused by every later call.
 */
#include "BudgetLabels.h"

namespace tcecv::annexes {

const tcecv::frame::HeaderLabels &budgetLabels()
{
    static const tcecv::frame::HeaderLabels labels{
        .entity = QStringLiteral("Nome"), .month = QStringLiteral("MesRef"), .city = QStringLiteral("cidade"),
        .date = QStringLiteral("nomedata"), .name1 = QStringLiteral("nome1"), .title1 = QStringLiteral("cargo1"),
        .name2 = QStringLiteral("nome2"), .title2 = QStringLiteral("cargo2")};
    return labels;
}

} // namespace tcecv::annexes
