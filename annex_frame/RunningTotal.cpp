/*
 * Keeps a running sum in an internally calculated field. The constructor adds the field and takes
 * the dataset's OnCalcFields, and calcFields adds each counted row's amount to m_total and writes
 * the sum to the row. reset() must precede each run, or the sum carries on from the last one.
 */
#include "RunningTotal.h"
#include "platform/dataset/DatasetState.h"
#include "platform/dataset/FieldDef.h"

namespace tcecv::frame {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetState;
using tcecv::dataset::FieldDef;

RunningTotal::RunningTotal(ClientDataset &dataset, QString totalField, QString amountField, Counts counts)
    : m_totalField(std::move(totalField))
    , m_amountField(std::move(amountField))
    , m_counts(std::move(counts))
{
    dataset.addField(FieldDef::floating(m_totalField).internalCalc());
    dataset.setOnCalcFields([this](ClientDataset &ds) { calcFields(ds); });
}

bool RunningTotal::groupRow(const ClientDataset &dataset)
{
    return dataset.fieldByName(QStringLiteral("CONTA")).asString().trimmed().isEmpty();
}

void RunningTotal::calcFields(ClientDataset &dataset)
{
    // Only once per fetched row, in fetch order: the total runs down the rows as they come.
    if (dataset.state() != DatasetState::InternalCalc)
        return;
    // Amounts 10, 5 and 20, where only the first and last count, give 10, 10 and 30.
    if (m_counts(dataset))
        m_total += dataset.fieldByName(m_amountField).asCurrency();
    dataset.fieldByName(m_totalField).setAsFloat(m_total.toDouble());
}

} // namespace tcecv::frame
