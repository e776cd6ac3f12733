#pragma once
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/Currency.h"
#include <QString>
#include <functional>

namespace tcecv::frame {

/// An internally calculated field that carries, on every fetched row, the sum of an amount over
/// the rows counted so far in fetch order, so the last row holds the total. Group rows and the
/// payment rows that repeat their money per account count apart: the annex says which rows count.
class RunningTotal {
public:
    using Counts = std::function<bool(const tcecv::dataset::ClientDataset &)>;

    /// Adds `totalField` (float, internally calculated) to `dataset` and takes its OnCalcFields.
    RunningTotal(tcecv::dataset::ClientDataset &dataset, QString totalField, QString amountField, Counts counts);

    /// Back to 0: at the start of each run.
    void reset() { m_total = {}; }

    /// Group rows: CONTA empty. Payment rows: CONTA filled.
    static bool groupRow(const tcecv::dataset::ClientDataset &dataset);
    static bool paymentRow(const tcecv::dataset::ClientDataset &dataset) { return !groupRow(dataset); }

private:
    void calcFields(tcecv::dataset::ClientDataset &dataset);

    QString m_totalField;
    QString m_amountField;
    Counts m_counts;
    tcecv::dataset::Currency m_total;
};

} // namespace tcecv::frame
