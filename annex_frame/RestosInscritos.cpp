/*
 * Builds one restos-a-pagar annex from a Kind, which fixes the procedure, the texts and the
 * post-2005 behaviour at construction. The static layout sets out eight columns in landscape. At
 * compute time the fiscal year decides whether the resource and date columns show or what the
 * resource column is headed, and then the procedure's rows open into QREMPENHOS.
 */
#include "RestosInscritos.h"
#include "ColumnTable.h"
#include "TitleLine.h"

namespace tcecv::frame {

namespace rp = tcecv::report;

namespace {

// Hidden, the classification's column runs on to the account's.
constexpr int kSourceColumn = 4, kDateColumn = 5;
// compute addresses the headings and their verticals by this prefix, using the naming
// addColumnHeadings gives: caption i + 1, vertical i.
const QString kHeadingPrefix = QStringLiteral("ppLabelTitulo");

} // namespace

RestosInscritos::RestosInscritos(const AnnexContext &context, const Kind &kind)
    : Annex(context, {.caption = kind.caption}, layout(kind)), m_procedure(kind.procedure), m_later(kind.later)
{
}

QString RestosInscritos::procedureStatement(const QString &procedure)
{
    // The CASE puts an empty or null OUT_CONTA last within a commitment: accounts "A", an empty
    // one and "B" come out as A, B, then the empty one. Only the procedure name is spliced in by
    // arg.
    return QStringLiteral("SELECT * FROM %1(:VINGRUPO, :VINCODIGO) "
                          "ORDER BY OUT_FORNECEDOR, OUT_EMPENHO, "
                          "CASE WHEN COALESCE(OUT_CONTA, '') = '' THEN 1 ELSE 0 END, OUT_CONTA")
        .arg(procedure);
}

void RestosInscritos::compute()
{
    // fiscalYear "2005" counts as older and "2006" does not; a year text that does not parse reads
    // as 0 and so counts as older.
    const bool older = facts().fiscalYear.toInt() <= 2005;
    if (m_later == Later::HideSourceAndDate) {
        // Columns 4 and 5 are reached through heading labels 5 and 6, verticals 4 and 5, and
        // LinhaDetalhe4 and LinhaDetalhe5.
        for (const int column : {kSourceColumn, kDateColumn}) {
            relatorio.setVisible(kHeadingPrefix + QString::number(column + 1), older);
            relatorio.setVisible(kHeadingPrefix + QStringLiteral("Vertical") + QString::number(column), older);
            relatorio.setVisible(QStringLiteral("LinhaDetalhe") + QString::number(column), older);
        }
        relatorio.setVisible(QStringLiteral("OUT_FONTERECURSO"), older);
        relatorio.setVisible(QStringLiteral("OUT_DATA"), older);
    } else {
        // In the SourceIsType form, only the resource heading changes with the year.
        relatorio.setCaption(kHeadingPrefix + QString::number(kSourceColumn + 1),
                             older ? QStringLiteral("Fonte\nRecurso") : QStringLiteral("Tipo"));
    }

    // Closed before the statement and parameters change, then reopened, so each compute runs a new
    // query.
    QREMPENHOS.close();
    QREMPENHOS.setCommandText(procedureStatement(m_procedure));
    QREMPENHOS.clearParams();
    QREMPENHOS.setParam(QStringLiteral("VINGRUPO"), context().vinGrupo.trimmed());
    QREMPENHOS.setParam(QStringLiteral("VINCODIGO"), context().vinCodigo.trimmed());
    QREMPENHOS.open();
}

rp::ReportLayout RestosInscritos::layout(const Kind &kind)
{
    auto l = annexLayout(kind.templateName, rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    Column supplier = textColumn(QStringLiteral("OUT_FORNECEDOR"), 0, QStringLiteral("Fornecedor"));
    supplier.wrap = true;
    // The type texts ("FO - FUNDEF OUTROS (40%)") take a little more than a linkage's name.
    Column source = textColumn(QStringLiteral("OUT_FONTERECURSO"), kind.later == Later::SourceIsType ? 52 : 40,
                               QStringLiteral("Fonte\nRecurso"));
    source.wrap = true;
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("OUT_PROCESSO"), 24, QStringLiteral("Nº  Processo")),
                                          supplier,
                                          textColumn(QStringLiteral("OUT_EMPENHO"), 28, QStringLiteral("Empenho")),
                                          textColumn(QStringLiteral("OUT_FUNCIONAL"), 36, QStringLiteral("Funcional\nProgramatica")),
                                          source,
                                          textColumn(QStringLiteral("OUT_DATA"), 20, QStringLiteral("Data"), rp::HAlign::Center),
                                          textColumn(QStringLiteral("OUT_CONTA"), 22, kind.accountHeading),
                                          amountColumn(QStringLiteral("OUT_VLINSCRITO"), 30, QStringLiteral("Valor Inscr.\nR$"))});
    // The single total cell sits under column 7 (counting from 0), OUT_VLINSCRITO.
    addListBands(l, grid,
                 {.header = {.annexLabel = kind.annexLabel, .title = kind.title, .subtitle = kind.subtitle, .section = kind.section},
                  .headings = {.namePrefix = kHeadingPrefix},
                  .totals = {.captionName = QStringLiteral("ppLabelTotal"), .caption = QStringLiteral("TOTAL INSCRITO"),
                             .captionTo = 7, .cells = {{.column = 7, .name = QStringLiteral("TotalVLINSCRITO")}}}});
    // The third title line goes onto the page header only when one is given, after addListBands
    // has built that header.
    if (!kind.third.isEmpty())
        addTitleLine(*l.pageHeader, bodyWidth(l), kind.third);
    return l;
}

} // namespace tcecv::frame
