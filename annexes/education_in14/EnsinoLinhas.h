#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/ReadOnlySums.h"
#include <memory>
#include <vector>

namespace tcecv::db {
class Transaction;
}

namespace tcecv::annexes {

/// Education annexes VIII and IX up to 2005: the FUNDEF expenses per line, committed, liquidated
/// and paid in the month and up to the month. At each run the user chooses how the lines are
/// formed: by expense element, by the lines of CVE1, or from the typed values of "CVIN14.XML".
class EnsinoLinhas : public tcecv::frame::Annex {
public:
    /// A line given by its number, text and condition over DESPES and DESDIS.
    struct Line {
        int number = 0;
        QString text;
        QString condition;
    };
    /// What tells annex VIII and IX apart.
    struct Shape {
        QString caption;
        QString templateName; ///< "TCE_CV_E8"
        QString annexLabel;
        QString title;
        QString subtitle;
        QString anexo;        ///< "8": CVE1 and the typed values
        QString tipo;         ///< the items' type, "FM"
        std::vector<Line> fixedLines;
        QString fixedElements; ///< the fixed lines' elements: the other lines are the rest
    };
    /// The answers of "Calcular por ?", in the order of its buttons.
    enum class Source { Elemento, CentroCusto, Digitado };

    EnsinoLinhas(const tcecv::frame::AnnexContext &context, const Shape &shape);
    ~EnsinoLinhas() override;

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// Computes the six sums of one line and appends it.
    void INSERE(int linha, const QString &texto, const QString &condicao);

    static tcecv::report::ReportLayout layout(const Shape &shape);
    /// The six sums of a line (EMPMES, EMPANO, LIQMES, LIQANO, PAGMES, PAGANO) for the period.
    static QStringList sumStatements(const QString &condition, const tcecv::frame::Period &period, bool reserveEnters);
    /// The items of the annex's type whose element is none of the fixed lines': FICHA, CATEC, name.
    static QString otherElementsStatement(const Shape &shape);

protected:
    void compute() override;

private:
    Source askSource() const;
    void defineFields();
    void byElement();
    void byCostCentre();
    void typedValues();

    const Shape &m_shape;
    tcecv::frame::ReadOnlySums m_sums; ///< the sums run read-only: a line condition is spliced
};

} // namespace tcecv::annexes
