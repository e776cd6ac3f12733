#pragma once
#include "AnnexForm.h"
#include "ReadOnlySums.h"
#include "platform/report/HookContext.h"
#include <memory>

namespace tcecv::frame {

/// What tells two revenue-lines reports apart on paper.
struct RevenueLinesTexts {
    QString templateName; ///< e.g. "TCE_CV_S12"
    QString annexLabel;   ///< e.g. "ANEXO XII"
    QString title;
    QString subtitle;
    tcecv::report::NoDataBehaviour noData = tcecv::report::NoDataBehaviour::BlankPage;
    bool pageNumber = true;
};

/// Tax and transfer revenues of the month and of the year, one line per definition (ANEXO '1')
/// of a host line-definition table (`CVS1` for health, `CVE1` for education), each line
/// summing the revenue postings its condition selects.
class RevenueLinesAnnex : public Annex {
public:
    /// What a condition of blanks only is: a heading line without amounts, or a condition like
    /// any other, spliced into the sums (where the server refuses it).
    enum class BlankCondition { Heading, Spliced };

    /// `definitions` is the host's line-definition table; a name the program fixes, never typed.
    RevenueLinesAnnex(const AnnexContext &context, const QString &caption, const QString &definitions,
                      tcecv::report::ReportLayout layout, BlankCondition blank = BlankCondition::Heading);
    ~RevenueLinesAnnex() override;

    /// One working row per line definition.
    tcecv::dataset::ClientDataset &QRRECEITAS = dataset();

    /// Sums the line's postings of the month and of the year and appends the line to `dataset`.
    /// An empty condition gives a line without amounts; an unsafe one is refused (RefusedFilterError).
    void ADICIONA(int ordem, const QString &texto, tcecv::dataset::ClientDataset &dataset, const QString &filtro);

    /// The month sum and the year sum of a line's condition up to month `month` (1..12).
    static QStringList sumStatements(int month, const QString &filtro);

    /// PERCE = MES / ANO × 100, left empty when ANO is 0.
    void QRRECEITASCalcFields(tcecv::dataset::ClientDataset &dataset);

    /// The total line's percentage, from the two total sums.
    void PERCETOTALPrint(tcecv::report::HookContext &context, tcecv::report::Component &label);

    /// The header, entity and closing label names of these reports.
    static const HeaderLabels &labels();
    /// The layout of a revenue-lines report with these texts.
    static tcecv::report::ReportLayout layout(const RevenueLinesTexts &texts);

protected:
    /// One line per definition, summed in a read-only transaction.
    void compute() override;

private:
    QString m_definitions;
    BlankCondition m_blank;
    QString m_mes;
    ReadOnlySums m_sums;
};

} // namespace tcecv::frame
