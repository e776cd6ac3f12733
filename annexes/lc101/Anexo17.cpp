/*
 * Builds the monthly list of payments: each payment of the period with its commitment,
 * classification, source account and dates, then the listed total and the month's payments split
 * into budget, extra-budget and prior-year sums. compute() opens the list through the base annex,
 * then startSummarySums() runs the three sums on a worker thread over the annex's own connection.
 * The summary band's before-print hook takes the worker's result into m_sums and writes PPOR, PPEX
 * and PPRP. If the band never takes the result, finished() waits on the worker. The sums must
 * start only after the list's statement has run, and the future must be taken or waited on before
 * the run ends.
 */
#include "Anexo17.h"
#include "annex_frame/ColumnTable.h"
#include "platform/db/Query.h"
#include "platform/dataset/Currency.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DisplayFormat.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;

Anexo17::Anexo17(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 17"), .dataset = QStringLiteral("qrEmpenhos"),
             .january = JanuaryStart::SecondDay, .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
             .periodParameters = {QStringLiteral("DTINICIAL"), QStringLiteral("DTFINAL")},
             .readsWhileLaidOut = true},
            layout())
{
    // The command holds the bare stored statement at construction; statement() is the override
    // that adds the vínculo filter and the order.
    qrEmpenhos.setCommandText(storedStatement());
    // Hooks are bound by component name, so these names must match the ones created in layout().
    relatorio.hooks().onGetText(QStringLiteral("ppDBText8"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText8GetText(ctx, text); });
    relatorio.hooks().onBeforePrint(QStringLiteral("ppSummaryBand1"),
                                    [this](rp::HookContext &ctx) { ppSummaryBand1BeforePrint(ctx); });
}

// CONTA is the first cheque account of the payment order. VENCI falls back to the sub-commitment's
// date when no liquidation row joins.
QString Anexo17::storedStatement()
{
    // Allotments 3211… are prior-year commitments: type "RP" and the prior-year classification.
    return QStringLiteral(
        "SELECT EXTRACT(DAY FROM A.DTPAG) AS DIA, DESPES.PROC AS PROCESSO, A.NEMPG, A.NUMSUB, DESPES.DATAE,\n"
        "  (CASE WHEN DESDIS.BALCO LIKE '3211%' THEN 'RP' ELSE DESPES.TPEM END) AS TPEM,\n"
        "  (CASE WHEN DESDIS.BALCO LIKE '3211%' THEN DESPES.CATEC_ANT ELSE DESPES.CATEC END) AS CATEC,\n"
        "  (CASE WHEN DESDIS.BALCO LIKE '3211%' THEN SUBSTR(DESPES.CFPRO_ANT, 13, 16) ELSE DESDIS.PROJATIV END)"
        " AS PROJATIV,\n"
        "  (SELECT FIRST 1 (CONTA) FROM CHEQORD WHERE ORDPG=A.ORDPG) AS CONTA,\n"
        "  COALESCE(VIEWLIQ.DATAE, (SELECT FIRST 1 DESSUB.DATAE FROM DESSUB"
        " WHERE DESSUB.PKEMP=A.PKEMP AND DESSUB.NUMSUB=A.NUMSUB)) AS VENCI,\n"
        "  A.DTPAG, DESPES.CODIF, DESFOR.NOME, A.VAPAG, DESPES.SUBEM\n"
        "FROM VIEWVAPAG_ORDPG(:DTINICIAL,:DTFINAL) A\n"
        "INNER JOIN DESPES ON (DESPES.PKEMP=A.PKEMP)\n"
        "INNER JOIN DESFOR ON (DESFOR.CODIF=DESPES.CODIF)\n"
        "INNER JOIN DESDIS ON (DESDIS.FICHA=DESPES.FICHA)\n"
        "LEFT JOIN VIEWLIQ ON (VIEWLIQ.PKEMP=A.PKEMP AND VIEWLIQ.NUMSUB=A.NUMSUB)");
}

// Each statement ends on an open quote after DTPAG>=, so the caller must append the start date and
// the rest of the range. The three differ only in EXTRA and the allotment: EXTRA='N' is budget,
// EXTRA='S' outside 3211… is extra-budget, and EXTRA='S' inside 3211… is prior-year.
QStringList Anexo17::summaryStatements()
{
    return {QStringLiteral("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                           "WHERE EXTRA='N' AND  DTPAG>='"),
            QStringLiteral("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                           "WHERE EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%' AND  DTPAG>='"),
            QStringLiteral("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                           "WHERE EXTRA='S' AND DESDIS.BALCO LIKE '3211%' AND  DTPAG>='")};
}

QString Anexo17::statement() const
{
    // The stored statement ends with ")" and a filter with a quote: "ORDER BY" may follow at once.
    return storedStatement() + RETORNA_FILTRO(QStringLiteral("DESPES"), FilterForm::Where).sql
           + QStringLiteral("ORDER BY 1, 2, 3, 4");
}

void Anexo17::compute()
{
    // Opens the payment list; the base annex runs statement() on qrEmpenhos.
    Annex::compute();
    // After the list's statement: the two at once on one connection would only queue.
    startSummarySums(periodo());
}

void Anexo17::finished() noexcept
{
    if (m_pendingSums.valid())
        m_pendingSums.wait(); // a failed layout must not leave the worker on the connection
}

void Anexo17::startSummarySums(const Period &periodo)
{
    // Cleared so that a summary printed without a fresh result sets no captions left over from an
    // earlier run.
    m_sums.clear();
    // Alias "A" matches the payment view in summaryStatements(). The AND form fits because each
    // statement already has its WHERE.
    const VinculoFilter filtro = RETORNA_FILTRO(QStringLiteral("A"), FilterForm::And);
    QStringList statements;
    // Each statement becomes its text plus "<start>' AND DTPAG<='<end>' " and the filter's SQL,
    // closing the quote the stored text left open.
    for (const QString &sum : summaryStatements())
        statements << sum + formatMonthFirst(periodo.inicio) + QStringLiteral("' AND DTPAG<='") + formatMonthFirst(periodo.fim)
                          + QStringLiteral("' ") + filtro.sql;
    // The layout reads only the fetched rows: the connection is the worker's until the summary
    // band (or the end of the run) takes the sums.
    m_pendingSums = std::async(std::launch::async, [statements, filtro, &conexao = connection()] {
            // The statements and the filter are copied into the worker; the connection is captured
            // by reference, so the annex must outlive the worker, which finished() ensures.
            QStringList texts;
            tcecv::db::Query query(conexao);
            for (const QString &sql : statements) {
                query.prepare(sql);
                // The filter's values are bound again after every prepare, because each prepare
                // starts a new statement.
                filtro.bindTo(query);
                query.exec();
                tcecv::dataset::Currency pago;
                // No row or a NULL sum (no payments of that kind) leaves pago default-constructed.
                // A value is read as a numeric scaled to four decimals, so it is kept exactly.
                if (query.next() && !query.isNull(0))
                    pago = tcecv::dataset::Currency::fromScaled(query.numeric(0).toScaled(4));
                // Closed before the next prepare reuses the same query object.
                query.close();
                texts << rp::DisplayFormat::formatNumber(pago, QStringLiteral("#,##0.00"));
            }
            return texts;
        });
}

void Anexo17::ppDBText8GetText(rp::HookContext &context, QString &text) const
{
    // Values come from the fetched row of the main pipeline.
    const QString tpem = context.value(kMainPipeline, QStringLiteral("TPEM")).toString();
    const QString nempg = context.value(kMainPipeline, QStringLiteral("NEMPG")).toString();
    const QVariant numsub = context.value(kMainPipeline, QStringLiteral("NUMSUB"));
    text = tpem + QStringLiteral(" - ") + nempg;
    // With TPEM "RP", NEMPG 120 and NUMSUB 3 the text is "RP - 120/3". NUMSUB 0 or null gives "RP
    // - 120", since a null converts to 0.
    if (numsub.toInt() > 0)
        text += QLatin1Char('/') + numsub.toString();
}

void Anexo17::ppSummaryBand1BeforePrint(rp::HookContext &context)
{
    // get() rethrows a worker's exception and leaves the future invalid, so finished() does not
    // wait again and a second print of the band keeps m_sums.
    if (m_pendingSums.valid())
        m_sums = m_pendingSums.get(); // the run's error, if the sums failed
    const QStringList labels{QStringLiteral("PPOR"), QStringLiteral("PPEX"), QStringLiteral("PPRP")};
    // Bounded by both lists, so an empty m_sums leaves the labels as laid out.
    for (int i = 0; i < labels.size() && i < m_sums.size(); ++i)
        context.setCaption(labels[i], m_sums[i]);
}

rp::ReportLayout Anexo17::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::BandsOnly);
    const double width = bodyWidth(layout);
    // Eleven columns on a landscape page: the grid prints a point smaller than the header.
    auto column = [](const char *name, const char *field, double w, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), w, {}, align);
        c.field = QString::fromLatin1(field);
        return c;
    };
    Column dia = column("ppDBText1", "DIA", 8, rp::HAlign::Center);
    // Day 5 prints as "05".
    dia.format = QStringLiteral("00");
    Column credor = column("ppDBText10", "NOME", 0);
    credor.wrap = true;
    Column valor = amountColumn(QStringLiteral("ppDBText11"), 25);
    valor.field = QStringLiteral("VAPAG");
    // The order fixes the column indices used below: NEMPG is column 2, CREDOR 9 and VALOR 10.
    const ColumnTable grid(width,
                           {dia, column("ppDBText2", "PROCESSO", 18), column("ppDBText8", "NEMPG", 22),
                            column("ppDBText3", "DATAE", 15, rp::HAlign::Center), column("ppDBText4", "CATEC", 19),
                            column("ppDBText5", "PROJATIV", 13, rp::HAlign::Center), column("ppDBText6", "CONTA", 19),
                            column("ppDBText7", "VENCI", 15, rp::HAlign::Center),
                            column("ppDBText9", "DTPAG", 15.5, rp::HAlign::Center), credor, valor},
                           {.padLeft = 0.7, .padRight = 0.7, .top = 0.6, .height = 3.4, .fontPt = 7});

    // Headings in two rows: "E M P E N H O" spans the four commitment columns, whose own captions
    // sit under it; every other caption takes both rows.
    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    // The headings start 1 below the common header.
    const double top = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-17"),
                                                       QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")}) + 1;
    const QStringList captions{QStringLiteral("DIA"),        QStringLiteral("PROCESSO"),
                               QStringLiteral("Tipo - No. / Sub"), QStringLiteral("Data"),
                               QStringLiteral("Elem.Desp."), QStringLiteral("Proj./Ativ."),
                               QStringLiteral("Fonte dos\nRecursos"), QStringLiteral("Data\nLiquidação"),
                               QStringLiteral("Data\nPagamento"), QStringLiteral("CREDOR"),
                               QStringLiteral("VALOR (R$)")};
    // Two-line captions start higher than one-line ones, as the court's form has them.
    QList<HeadingCell> headings{{QStringLiteral("TituloEmpenho"), QStringLiteral("E M P E N H O"), 2, 6, 0, 1, 0.6, 8}};
    // For example, i=2 ("Tipo - No. / Sub") sits in row 1 at top 1.2. i=6 ("Fonte dos\nRecursos")
    // spans both rows from 1.8. i=0 ("DIA") spans both rows from 3.3. Indices 2 to 5 are exactly
    // the columns TituloEmpenho covers.
    for (int i = 0; i < captions.size(); ++i) {
        const bool underEmpenho = i >= 2 && i < 6;
        const double captionTop = underEmpenho ? 1.2 : captions[i].contains(u'\n') ? 1.8 : 3.3;
        headings.append({QStringLiteral("Titulo%1").arg(i + 1), captions[i], i, i + 1, underEmpenho ? 1 : 0,
                         underEmpenho ? 1 : 2, captionTop});
    }
    grid.addHeadings(header, top, {4.5, 5.5}, headings, {.pad = 0.3, .fontPt = 7, .wrap = false});
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    grid.addDetail(detail);
    layout.detail = detail;

    // Total of the listed payments, then the month's payments by kind, then the closing block.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // The caption area is the CREDOR column (9 up to 10), right-aligned, and ppDBCalc1 totals
    // VALOR.
    grid.addTotals(summary, {.captionFrom = 9, .captionTo = 10, .captionAlign = rp::HAlign::Right,
                             .cells = {{10, QStringLiteral("ppDBCalc1")}},
                             .height = 6, .top = 1.2, .textHeight = 3.6, .captionPad = 1});
    auto &s = summary.components;
    // The three sums line up with the VALOR column, inset 0.7 on each side like the grid's
    // padding.
    const double valueX = grid.edge(10), valueW = grid.edge(11) - grid.edge(10);
    // The value names must match the labels that ppSummaryBand1BeforePrint fills.
    const struct {
        const char *captionName, *caption, *valueName;
    } kinds[] = {
        {"ppLabelOrcamentario", "Orçamentário . . . . . . . . . :", "PPOR"},
        {"ppLabelExtra", "Extra Orçamentário. . . . . :", "PPEX"},
        {"ppLabelRestos", "Restos a Pagar . . . . . . . . . :", "PPRP"},
    };
    // Rows start at 8, below the totals line, which is 6 high, and step 4.2: 8, 12.2 and 16.4.
    double y = 8;
    for (const auto &k : kinds) {
        // Each caption is 60 wide and ends 2 before the value column.
        s.push_back(mk::label(QString::fromLatin1(k.captionName), valueX - 62, y, 60, 3.6, QString::fromUtf8(k.caption),
                              rp::HAlign::Right));
        s.push_back(mk::label(QString::fromLatin1(k.valueName), valueX + 0.7, y, valueW - 1.4, 3.6,
                              QStringLiteral("0,00"), rp::HAlign::Right));
        y += 4.2;
    }
    // The closing block starts where the loop left y, at 20.6.
    addClosingBlock(summary, y, width, PlaceDateForm::DateLabel);
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
