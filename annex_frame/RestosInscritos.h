#pragma once
#include "AnnexForm.h"

namespace tcecv::frame {

/// Restos a pagar inscribed at 31 December with their bank coverage: the rows of a program
/// procedure that allocates each linkage's unpaid commitments to the positive balances of the
/// linkage's accounts, a commitment split over accounts marked with "*". The health and
/// education pages print annexes of this shape over procedures that differ in what they select.
class RestosInscritos : public Annex {
public:
    /// How the resource and date columns change after 2005.
    enum class Later {
        HideSourceAndDate, ///< both columns print up to 2005 only
        SourceIsType,      ///< the resource column is headed "Tipo" (the procedure returns the type text)
    };

    /// What sets one annex apart.
    struct Kind {
        QString caption;   ///< window caption
        QString templateName;
        QString procedure; ///< e.g. "SPX_CV_IN14_TC16"
        QString annexLabel;
        QString title, subtitle, third; ///< an empty third line is not printed
        QString section;
        QString accountHeading = QStringLiteral("Conta\nCorrente");
        Later later = Later::HideSourceAndDate;
    };

    RestosInscritos(const AnnexContext &context, const Kind &kind);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The procedure's rows by supplier, then commitment; a split commitment's rows in the order
    /// the procedure allocated them (accounts ascending, the uncovered remainder last). The typed
    /// group and code are bound (VINGRUPO, VINCODIGO), never spliced.
    static QString procedureStatement(const QString &procedure);
    /// The built-in layout of one annex.
    static tcecv::report::ReportLayout layout(const Kind &kind);

protected:
    void compute() override;

private:
    QString m_procedure;
    Later m_later;
};

} // namespace tcecv::frame
