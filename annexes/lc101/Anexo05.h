#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"
#include <array>
#include <memory>

namespace tcecv::annexes {

/// LC101 annex 05, the budget's evolution and execution: per budget allotment of the budget
/// proper, its appropriation and changes, the amounts committed, liquidated, paid, reserved and
/// annulled in the month and up to it, and what remains; totals per budget unit, per organ and
/// for the whole budget.
///
/// Every measure is a query summing by allotment; the allotment list `qrContas` reads them
/// through lookup fields on FICHA, and `qrContasCalcFields` derives the other columns.
///
/// Detail cells: ppDBText1..5 the classification (function, subfunction, programme,
/// project/activity, nature), ppDBText6..10 initial appropriation, changes in and up to the month,
/// updated appropriation, balance; ppDBText11 the allotment number; ppDBText16..27 and ppDBText34
/// the cells that print "0,00" for an empty value (committed, liquidated, paid, reserved, annulled,
/// in the month and up to it; to be paid, liquidated and not).
class Anexo05 : public tcecv::frame::Annex {
public:
    explicit Anexo05(const tcecv::frame::AnnexContext &context);
    ~Anexo05() override;

    tcecv::dataset::ClientDataset &qrContas = dataset();

    /// One query per measure, summing by allotment: its dataset, the lookup field of qrContas
    /// that reads it and the result column.
    struct Measure {
        const char *dataset;
        const char *lookupField;
        const char *resultColumn;
    };
    static const std::array<Measure, 14> kMeasures;

    /// The measure datasets, in the order of kMeasures.
    tcecv::dataset::ClientDataset &measure(int index) { return *m_measures.at(size_t(index)); }
    tcecv::dataset::ClientDataset *measure(const QString &name);

    /// The statement of measure `index` for month `m` with the vínculo filter of the run.
    QString measureStatement(int index, int m) const;
    /// The same for typed vínculo group and code prefixes (empty: no filter).
    static QString measureStatement(int index, int m, const QString &group, const QString &code);
    /// The allotment list with the vínculo filter of the run.
    QString allotmentStatement() const;
    static QString allotmentStatement(const QString &group, const QString &code);

    /// Updated appropriation, changes, available balance, amounts still to pay.
    void qrContasCalcFields(tcecv::dataset::ClientDataset &dataset);
    /// An empty measure prints "0,00".
    void zeroWhenEmpty(tcecv::report::HookContext &context, const QString &field, QString &text) const;

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    /// The measures, then the allotment list that reads them.
    void compute() override;
    /// The measures are closed after every run.
    void finished() noexcept override;

private:
    std::array<std::unique_ptr<tcecv::dataset::ClientDataset>, 14> m_measures;
};

using TFrmAnexo05 = tcecv::frame::AnnexWindow<Anexo05>;

} // namespace tcecv::annexes
