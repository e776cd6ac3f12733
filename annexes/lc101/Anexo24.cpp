/*
 * Produces the annual annex of securities held in the permanent assets, with rows loaded from the
 * context's data directory instead of a database query. compute loads every row through
 * CvIn13Tc24Layout, then narrows them in memory with a filter built from the vínculo group and
 * code. The constructor defines the fields through the same CvIn13Tc24Layout that loads them.
 * layout prints one line per security with six totals.
 */
#include "Anexo24.h"
#include "CvIn13Tc24Layout.h"
#include "annex_frame/ColumnTable.h"
#include "platform/dataset/FilterLiteral.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FilterLiteral;
using namespace tcecv::frame;

Anexo24::Anexo24(const AnnexContext &context)
    : Annex(context, {.caption = QStringLiteral("TCE-CV - Anexo 24 (Anual)"), .showsGroupName = true}, layout())
{
    CvIn13Tc24Layout::defineFields(QREMPENHOS);
}

// Builds the in-memory filter. An empty group gives no filter and all rows, and a group alone
// tests VINGRUPO. A code is added with AND only when a group is present, so a code without a group
// is ignored.
QString Anexo24::vinculoFilter(const QString &vinGrupo, const QString &vinCodigo)
{
    if (vinGrupo.isEmpty())
        return {};
    QString filter = FilterLiteral::equals(QStringLiteral("VINGRUPO"), vinGrupo);
    if (!vinCodigo.isEmpty())
        filter += QStringLiteral(" and ") + FilterLiteral::equals(QStringLiteral("VINCODIGO"), vinCodigo);
    return filter;
}

void Anexo24::compute()
{
    // The previous run's filter is switched off before loading and turned back on only for a
    // non-empty filter; first() then puts the cursor on the first row the filter lets through.
    QREMPENHOS.setFiltered(false);
    CvIn13Tc24Layout::load(QREMPENHOS, context().dataDirectory);
    const QString filter = vinculoFilter(context().vinGrupo, context().vinCodigo);
    QREMPENHOS.setFilter(filter);
    QREMPENHOS.setFiltered(!filter.isEmpty());
    QREMPENHOS.first();
}

rp::ReportLayout Anexo24::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape,
                                          rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    auto text = [](const char *name, const char *field, double w) {
        Column c = textColumn(QString::fromLatin1(name), w);
        c.field = QString::fromLatin1(field);
        return c;
    };
    auto amount = [](const char *name, const char *field) {
        Column c = amountColumn(QString::fromLatin1(name), 30);
        c.field = QString::fromLatin1(field);
        return c;
    };
    Column empresa = text("ppDBText2", "NMEMPRESA", 0);
    empresa.wrap = true;
    // The number of shares is a right-aligned text column, not an amount column.
    Column acoes = textColumn(QStringLiteral("ppDBText3"), 18, {}, rp::HAlign::Right);
    acoes.field = QStringLiteral("QTACOES");
    const ColumnTable grid(width,
                           {text("ppDBText1", "NRTITULO", 22), empresa, acoes, amount("ppDBText4", "VLNOMINAL"),
                            amount("ppDBText5", "VLSALDOANTERIOR"), amount("ppDBText6", "VLINSCRICAO"),
                            amount("ppDBText7", "VLBAIXA"), amount("ppDBText8", "VLSALDOATUAL")},
                           {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    // Columns 2 to 7 get ppDBCalc1 to ppDBCalc6, so the share count and the nominal value are
    // totalled along with the four balances.
    std::vector<TotalCell> sums;
    for (int c = 2; c <= 7; ++c)
        sums.push_back({c, QStringLiteral("ppDBCalc%1").arg(c - 1)});
    // Movimento do Exercicio covers Inscrição and Baixa in columns 5 and 6; every other heading
    // spans both rows.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("Numero do\nTítulo"), 0, 1, 0, 2},
        {QStringLiteral("Titulo2"), QStringLiteral("Empresa"), 1, 2, 0, 2},
        {QStringLiteral("Titulo3"), QStringLiteral("Qtde de\nAções"), 2, 3, 0, 2},
        {QStringLiteral("Titulo4"), QStringLiteral("Valor Nominal ou\nPatrimonial"), 3, 4, 0, 2},
        {QStringLiteral("Titulo5"), QStringLiteral("Saldo\nAnterior"), 4, 5, 0, 2},
        {QStringLiteral("TituloMovimento"), QStringLiteral("Movimento do Exercicio"), 5, 7, 0},
        {QStringLiteral("Titulo6"), QStringLiteral("Inscrição"), 5, 6, 1},
        {QStringLiteral("Titulo7"), QStringLiteral("Baixa"), 6, 7, 1},
        {QStringLiteral("Titulo8"), QStringLiteral("Saldo p/ o Exercicio\nSeguinte R$"), 7, 8, 0, 2},
    };
    addListBands(layout, grid,
                 {.header = {QStringLiteral("ANEXO 24"),
                             QStringLiteral("DEMONSTRATIVO DA CONTA \"VALORES\" INSCRITOS NO ATIVO PERMANENTE")},
                  .headingGap = 1,
                  .headings = {.lineHeight = 3.4, .fontPt = 7.5},
                  .headingCells = headings,
                  .headingRows = {4.5, 4.5},
                  .detailHeight = 4.6,
                  .totals = {.cells = sums, .columnFonts = true},
                  .closing = {.placeDate = PlaceDateForm::Dated}});
    return layout;
}

} // namespace tcecv::annexes
