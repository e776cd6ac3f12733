/*
 * Fills and prints a revenue-lines report. compute() rebuilds the working dataset QRRECEITAS,
 * reads each definition with anexo '1' from the host's line-definition table and, through
 * ADICIONA, appends one row per definition with its month and year-to-date sums. Each non-blank
 * condition is checked by RefusedFilterError and spliced into the two statements of sumStatements.
 * These run in the transaction held by m_sums, which compute() resets before the loop and finishes
 * after it. The calculated field PERCE and the PERCETOTAL print hook give each row's and the
 * total's month share of the year, and layout() builds the portrait page whose component names
 * that hook depends on.
 */
#include "RevenueLinesAnnex.h"
#include "ColumnTable.h"
#include "RefusedFilterError.h"
#include "platform/db/Query.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Money.h"

namespace tcecv::frame {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

const HeaderLabels &RevenueLinesAnnex::labels()
{
    // One static instance, passed to Annex in the constructor and to the common header and closing
    // block in layout(), so all three use the same label names.
    static const HeaderLabels l{QStringLiteral("Nome"),  QStringLiteral("MESREF"), QStringLiteral("cidade"), {},
                                QStringLiteral("nome1"), QStringLiteral("cargo1"), QStringLiteral("nome2"),
                                QStringLiteral("cargo2")};
    return l;
}

RevenueLinesAnnex::RevenueLinesAnnex(const AnnexContext &context, const QString &caption, const QString &definitions,
                                     rp::ReportLayout layout, BlankCondition blank)
    : Annex(context, {.caption = caption, .dataset = QStringLiteral("QRRECEITAS"), .labels = labels()}, std::move(layout)),
      m_definitions(definitions), m_blank(blank)
{
    // Fills PERCE, the dataset's only calculated field, from each row's MES and ANO.
    QRRECEITAS.setOnCalcFields([this](ClientDataset &ds) { QRRECEITASCalcFields(ds); });
    relatorio.hooks().onPrint(QStringLiteral("PERCETOTAL"),
                              [this](rp::HookContext &ctx, rp::Component &label) { PERCETOTALPrint(ctx, label); });
}

RevenueLinesAnnex::~RevenueLinesAnnex() = default;

void RevenueLinesAnnex::compute()
{
    // Kept as text so ADICIONA can tell an unset month, which is empty, from a set one.
    m_mes = QString::number(month());

    QRRECEITAS.close();
    // The fields are redefined on every run before createDataSet; PERCE is marked calculated, so
    // QRRECEITASCalcFields fills it and ADICIONA does not.
    QRRECEITAS.clearFields();
    QRRECEITAS.addField(FieldDef::integer(QStringLiteral("ORDEM")));
    QRRECEITAS.addField(FieldDef::string(QStringLiteral("NOMRE"), 50));
    QRRECEITAS.addField(FieldDef::currency(QStringLiteral("MES")));
    QRRECEITAS.addField(FieldDef::currency(QStringLiteral("ANO")));
    QRRECEITAS.addField(FieldDef::currency(QStringLiteral("PERCE")).calculated());
    QRRECEITAS.createDataSet();

    // A fresh read-only transaction per run; one left over from a failed run rolls back here.
    m_sums.reset();
    {
        tcecv::db::Query linhas(connection());
        // Only the definitions table name is spliced here. With no ORDER BY, rows arrive in the
        // server's order, and each row carries its ORDEM.
        linhas.prepare(QStringLiteral("SELECT * FROM %1 where anexo='1' ").arg(m_definitions), false);
        linhas.exec();
        // An exception from ADICIONA ends the loop with the rows appended so far and skips
        // finish().
        while (linhas.next())
            ADICIONA(linhas.value(QStringLiteral("ORDEM")).toInt(), linhas.value(QStringLiteral("NOME")).toString(),
                     QRRECEITAS, linhas.value(QStringLiteral("FILTRO")).toString());
    }
    // Runs only after the block has destroyed the definitions query.
    m_sums.finish();
}

void RevenueLinesAnnex::ADICIONA(int ordem, const QString &texto, ClientDataset &dataset, const QString &filtro)
{
    Currency mes, ano;
    // Spliced sums any non-empty condition, blanks included, while Heading treats a blanks-only
    // condition like an empty one: "  " is summed under Spliced but gives an amountless heading
    // row under Heading. Without sums, mes and ano keep their default value.
    if (m_blank == BlankCondition::Spliced ? !filtro.isEmpty() : !filtro.trimmed().isEmpty()) {
        // The condition is spliced as the host keeps it, so what the read-only transaction
        // cannot stop (a second statement, a sequence bump) is refused before the server sees it.
        RefusedFilterError::throwIfUnsafe(texto, filtro);
        // m_mes is empty only when ADICIONA runs before compute() has set it; then Annex::month()
        // supplies the month.
        const QStringList sql = sumStatements(m_mes.isEmpty() ? Annex::month() : m_mes.toInt(), filtro);
        // Every sum of the run uses the one transaction m_sums hands out.
        tcecv::db::Transaction &tr = m_sums.transaction(connection());
        {
            tcecv::db::Query qrAtualiza(connection(), &tr);
            qrAtualiza.prepare(sql[0], false);
            qrAtualiza.exec();
            // sql[0] is the month's sum and sql[1] the sum up to and including the month; each
            // query lives in its own block and is gone before the next one is prepared.
            mes = sumValue(qrAtualiza);
        }
        {
            tcecv::db::Query qrAtualiza(connection(), &tr);
            qrAtualiza.prepare(sql[1], false);
            qrAtualiza.exec();
            ano = sumValue(qrAtualiza);
        }
    }
    // Lets ADICIONA append to a dataset that compute() has not yet created.
    if (!dataset.isActive())
        dataset.createDataSet();
    dataset.append();
    dataset.fieldByName(QStringLiteral("ORDEM")).setAsInteger(ordem);
    dataset.fieldByName(QStringLiteral("NOMRE")).setAsString(texto);
    dataset.fieldByName(QStringLiteral("MES")).setAsCurrency(mes);
    dataset.fieldByName(QStringLiteral("ANO")).setAsCurrency(ano);
    dataset.post();
}

QStringList RevenueLinesAnnex::sumStatements(int month, const QString &filtro)
{
    const QString mes = QString::number(month);
    // Month 3 and condition F give "... EXTRACT(MONTH FROM RECEIT.DTLAN) = 3 AND  F" and "...
    // EXTRACT(MONTH FROM DTLAN) <= 3 AND  F". The condition follows AND as written, so it must be
    // a complete boolean expression over RECEIT and RECDIS.
    return {QStringLiteral("SELECT SUM(RECEIT.VAREC) AS MES FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA  "
                           "WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) = ")
                + mes + QStringLiteral(" AND  ") + filtro,
            QStringLiteral("SELECT SUM(VAREC) AS ANO FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA  "
                           "WHERE EXTRACT(MONTH FROM DTLAN) <= ")
                + mes + QStringLiteral(" AND  ") + filtro};
}

void RevenueLinesAnnex::QRRECEITASCalcFields(ClientDataset &dataset)
{
    const Currency ano = dataset.fieldByName(QStringLiteral("ANO")).asCurrency();
    // A zero ANO leaves PERCE unset and avoids dividing by zero; a zero MES over a non-zero ANO
    // gives 0.
    if (ano.scaled() == 0)
        return;
    const Currency mes = dataset.fieldByName(QStringLiteral("MES")).asCurrency();
    // The scale of the two scaled values cancels: MES 250.00 over ANO 1000.00 gives 0.25 × 100,
    // which is 25.00.
    dataset.fieldByName(QStringLiteral("PERCE"))
        .setAsCurrency(Currency::fromDouble(double(mes.scaled()) / double(ano.scaled()) * 100.0));
}

void RevenueLinesAnnex::PERCETOTALPrint(rp::HookContext &context, rp::Component &label)
{
    // These are the summary sums named in layout() on columns 2 and 1.
    const Currency totalAno = rp::moneyOf(context.sumValue(QStringLiteral("TOTALANO")));
    const Currency totalMes = rp::moneyOf(context.sumValue(QStringLiteral("TOTALMES")));
    // The caption is blank for a zero year total, as PERCE is for a row. Totals of 300 for the
    // month and 1200 for the year give 25, printed with the #,0.00 format.
    if (totalAno.scaled() == 0) {
        label.caption.clear();
        return;
    }
    const Currency perce = Currency::fromDouble(100.0 * double(totalMes.scaled()) / double(totalAno.scaled()));
    label.caption = rp::DisplayFormat::formatNumber(perce, QStringLiteral("#,0.00"));
}

rp::ReportLayout RevenueLinesAnnex::layout(const RevenueLinesTexts &texts)
{
    rp::ReportLayout l = annexLayout(texts.templateName, rp::Orientation::Portrait, texts.noData);
    const double w = bodyWidth(l);
    // Sources, month, year, relation.
    const ColumnTable grid(w, {textColumn(QStringLiteral("NOMRE"), 0), amountColumn(QStringLiteral("MES"), 34),
                               amountColumn(QStringLiteral("ANO"), 34), amountColumn(QStringLiteral("PERCE"), 32)});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    // top, returned by addCommonHeader, is where the column headings begin.
    const double top = addCommonHeader(header, w,
                                       {.annexLabel = texts.annexLabel,
                                        .title = texts.title,
                                        .subtitle = texts.subtitle,
                                        .monthAtRight = true,
                                        .labels = labels()});
    // Without page numbers, every PageNumber component the common header placed is removed.
    if (!texts.pageNumber)
        std::erase_if(header.components, [](const rp::Component &c) { return c.kind == rp::ComponentKind::PageNumber; });
    // Three levels: the amounts under "4.", the relation under "5.".
    grid.addHeadings(header, top, {5, 5, 5},
                     {{QStringLiteral("ppLabelFontes"), QStringLiteral("FONTES"), 0, 1, 0, 3},
                      {QStringLiteral("ppLabelValor"), QStringLiteral("4. VALOR R$ 1,00"), 1, 3, 0},
                      {QStringLiteral("ppLabelRealizado"), QStringLiteral("4.1. REALIZADO"), 1, 3, 1},
                      {QStringLiteral("ppLabelMes"), QStringLiteral("NO MÊS (A)"), 1, 2, 2},
                      {QStringLiteral("ppLabelAno"), QStringLiteral("NO ANO (B)"), 2, 3, 2},
                      {QStringLiteral("ppLabelRelacao"), QStringLiteral("5. RELAÇÃO ( % )"), 3, 4, 0, 2},
                      {QStringLiteral("ppLabelAB"), QStringLiteral("A/B"), 3, 4, 2}},
                     {});
    l.pageHeader = header;

    // Detail rows are 4.5 high and show NOMRE, MES, ANO and PERCE through the grid.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.5);
    grid.addDetail(detail);
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // TOTALMES and TOTALANO sum columns 1 and 2. Column 3 is a plain label, PERCETOTAL, whose
    // caption the print hook computes from those two sums rather than by adding the rows'
    // percentages.
    const double y = grid.addTotals(summary, {.cells = {{1, QStringLiteral("TOTALMES")},
                                                        {2, QStringLiteral("TOTALANO")},
                                                        {3, QStringLiteral("PERCETOTAL"), {}, TotalCell::Kind::Label}}});
    // The closing block starts at y, the bottom that addTotals returns.
    addClosingBlock(summary, y, w, ClosingSpec{.labels = labels()});
    l.summary = summary;
    l.pageFooter = pageFooterRule(w);
    return l;
}

} // namespace tcecv::frame
