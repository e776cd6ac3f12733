/*
 * Produces health annex XII: for each CVS1 line of annex '1', the month's and year-to-date revenue
 * over RECEIT and RECDIS under the line's filter, with the share A/B per line and on the totals.
 * SpeedButton1Click runs it: it fills the header, rebuilds QRRECEITAS and calls ADICIONA per CVS1
 * row. It then commits the read-only transaction that sumsTransaction opened on the first filtered
 * line, prints and closes the dataset. The line share comes from the calc-fields hook and the
 * total share from the PERCETOTAL print hook.
 */
#include "Anexo_Saude_12_2005.h"
#include "HealthLayout.h"
#include "RefusedFilterError.h"
#include "annex_frame/ReportConventions.h"
#include "platform/db/Query.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Money.h"
#include <tuple>

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
namespace hl = tcecv::annexes::healthlayout;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

namespace {

// One pipeline name ties the form's pipeline over QRRECEITAS to the data fields of every layout
// component.
const QString kPipeline = QStringLiteral("ppDBPipeline1");

// Column edges of the grid, portrait Letter: sources, month, year, relation.
QList<double> columnEdges(double width)
{
    // Amount columns of 34, 34 and 32 from the right, with the sources column taking the rest:
    // width 200 gives 0, 100, 134, 168, 200.
    return {0, width - 100, width - 66, width - 32, width};
}

void rename(rp::ReportLayout &layout, const QString &from, const QString &to)
{
    // A name not found leaves the layout unchanged.
    if (rp::Component *c = layout.findComponent(from))
        c->name = to;
}

// A sum as the server returns it; no posting reads as 0.
Currency sumValue(tcecv::db::Query &q)
{
    // No row or a null sum gives a default Currency.
    if (!q.next() || q.isNull(0))
        return {};
    // Exact numeric types are read scaled to four decimals without passing through a double; any
    // other type goes through a double.
    switch (q.field(0).type) {
    case tcecv::db::FieldInfo::Type::Numeric:
    case tcecv::db::FieldInfo::Type::Integer:
    case tcecv::db::FieldInfo::Type::BigInt:
        return Currency::fromScaled(q.numeric(0).toScaled(4));
    default:
        return Currency::fromDouble(q.value(0).toDouble());
    }
}

} // namespace

TFrmSaude12_2005::TFrmSaude12_2005(const frame::AnnexContext &context, QWidget *parent)
    : AnnexForm(context, parent), QRRECEITAS(QStringLiteral("QRRECEITAS")), ppDBPipeline1(kPipeline, QRRECEITAS)
{
    setWindowTitle(QStringLiteral("TCE-CV - SAÚDE - ANEXO XII"));
    // PERCE is a calculated field, so this hook fills it for each record.
    QRRECEITAS.setOnCalcFields([this](ClientDataset &ds) { QRRECEITASCalcFields(ds); });
    relatorio.setLayout(layout());
    relatorio.addPipeline(&ppDBPipeline1);
    // The observation pipeline is added only when the context has one.
    if (context.observation)
        relatorio.addPipeline(context.observation);
    // The total share has no field; its label gets a caption at print time from the summary sums.
    relatorio.hooks().onPrint(QStringLiteral("PERCETOTAL"),
                              [this](rp::HookContext &ctx, rp::Component &label) { PERCETOTALPrint(ctx, label); });
}

TFrmSaude12_2005::~TFrmSaude12_2005() = default;

void TFrmSaude12_2005::SpeedButton1Click()
{
    // These label names are the ones layout renames its components to; the date label is cleared.
    frame::HeaderLabels labels;
    labels.entity = QStringLiteral("Nome");
    labels.month = QStringLiteral("MESREF");
    labels.city = QStringLiteral("cidade");
    labels.date.clear();
    labels.name1 = QStringLiteral("nome1");
    labels.title1 = QStringLiteral("cargo1");
    labels.name2 = QStringLiteral("nome2");
    labels.title2 = QStringLiteral("cargo2");
    fillHeader(frame::PlaceDateForm::Dated, false, period(frame::JanuaryStart::FirstDay), labels);

    // m_mes holds Tag as text; ADICIONA splices it into both month conditions.
    m_mes = QString::number(Tag);

    // The fields are rebuilt per run; NOMRE holds 50 characters and PERCE is calculated, not
    // stored.
    QRRECEITAS.close();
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
        // The line definitions are read outside the sums' transaction, and each line's sums run
        // while this query is still open; rows are appended in the server's order.
        tcecv::db::Query linhas(connection());
        linhas.prepare(QStringLiteral("SELECT * FROM CVS1 where anexo='1' "), false);
        linhas.exec();
        while (linhas.next())
            ADICIONA(linhas.value(QStringLiteral("ORDEM")).toInt(), linhas.value(QStringLiteral("NOME")).toString(),
                     QRRECEITAS, linhas.value(QStringLiteral("FILTRO")).toString());
    }
    // The transaction exists only if some line had a filter; it is committed and dropped before
    // printing.
    if (m_sums) {
        m_sums->commit();
        m_sums.reset();
    }

    // The report prints from the filled dataset, which is closed only afterwards.
    printReport();
    QRRECEITAS.close();
}

// Created on first use in a run, read-committed and read-only; the same transaction then serves
// every line until SpeedButton1Click commits it.
tcecv::db::Transaction &TFrmSaude12_2005::sumsTransaction()
{
    if (!m_sums) {
        tcecv::db::Transaction::Options options;
        options.isolation = tcecv::db::Transaction::Isolation::ReadCommitted;
        options.readOnly = true;
        m_sums = std::make_unique<tcecv::db::Transaction>(connection(), options);
    }
    m_sums->start();
    return *m_sums;
}

void TFrmSaude12_2005::ADICIONA(int ordem, const QString &texto, ClientDataset &dataset, const QString &filtro)
{
    // Both stay default when no sum runs, so a heading line stores zero amounts.
    Currency mes, ano;
    // A condition of blanks only selects nothing to add: treated as a heading line.
    if (!filtro.trimmed().isEmpty()) {
        // The condition is spliced as the host keeps it, so what the read-only transaction
        // cannot stop (a second statement, a sequence bump) is refused before the server sees it.
        RefusedFilterError::throwIfUnsafe(texto, filtro);
        // The month falls back to Tag when m_mes is empty.
        const QString month = m_mes.isEmpty() ? QString::number(Tag) : m_mes;
        // With month 3 the month sum reads "... EXTRACT(MONTH FROM RECEIT.DTLAN) = 3 AND
        // <filter>", and the year sum takes months 1 to 3 through "<= 3". The filter follows AND
        // as given, so it must be a complete condition.
        const QString sqlMes =
            QStringLiteral("SELECT SUM(RECEIT.VAREC) AS MES FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA  "
                           "WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) = ")
            + month + QStringLiteral(" AND  ") + filtro;
        const QString sqlAno =
            QStringLiteral("SELECT SUM(VAREC) AS ANO FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA  "
                           "WHERE EXTRACT(MONTH FROM DTLAN) <= ")
            + month + QStringLiteral(" AND  ") + filtro;
        // Both sums run in the one run-wide transaction, each through its own query object.
        tcecv::db::Transaction &tr = sumsTransaction();
        {
            tcecv::db::Query qrAtualiza(connection(), &tr);
            qrAtualiza.prepare(sqlMes, false);
            qrAtualiza.exec();
            mes = sumValue(qrAtualiza);
        }
        {
            tcecv::db::Query qrAtualiza(connection(), &tr);
            qrAtualiza.prepare(sqlAno, false);
            qrAtualiza.exec();
            ano = sumValue(qrAtualiza);
        }
    }
    // ADICIONA takes any dataset, so it opens one that is not yet active.
    if (!dataset.isActive())
        dataset.createDataSet();
    dataset.append();
    dataset.fieldByName(QStringLiteral("ORDEM")).setAsInteger(ordem);
    dataset.fieldByName(QStringLiteral("NOMRE")).setAsString(texto);
    dataset.fieldByName(QStringLiteral("MES")).setAsCurrency(mes);
    dataset.fieldByName(QStringLiteral("ANO")).setAsCurrency(ano);
    dataset.post();
}

// A zero year leaves PERCE unset and avoids dividing by zero. Otherwise the share is month over
// year times 100 on the scaled values, whose scale cancels: 250 over 1,000 gives 25.
void TFrmSaude12_2005::QRRECEITASCalcFields(ClientDataset &dataset)
{
    const Currency ano = dataset.fieldByName(QStringLiteral("ANO")).asCurrency();
    if (ano.scaled() == 0)
        return;
    const Currency mes = dataset.fieldByName(QStringLiteral("MES")).asCurrency();
    dataset.fieldByName(QStringLiteral("PERCE"))
        .setAsCurrency(Currency::fromDouble(double(mes.scaled()) / double(ano.scaled()) * 100.0));
}

void TFrmSaude12_2005::PERCETOTALPrint(rp::HookContext &context, rp::Component &label)
{
    // These are the summary sums that layout names TOTALANO and TOTALMES.
    const Currency totalAno = rp::moneyOf(context.sumValue(QStringLiteral("TOTALANO")));
    const Currency totalMes = rp::moneyOf(context.sumValue(QStringLiteral("TOTALMES")));
    // A zero year total prints an empty cell.
    if (totalAno.scaled() == 0) {
        label.caption.clear();
        return;
    }
    // For example, 1,500 of 6,000 gives 25, printed with two decimals.
    const Currency perce = Currency::fromDouble(100.0 * double(totalMes.scaled()) / double(totalAno.scaled()));
    label.caption = rp::DisplayFormat::formatNumber(perce, QStringLiteral("#,0.00"));
}

rp::ReportLayout TFrmSaude12_2005::layout()
{
    rp::ReportLayout l;
    l.name = QStringLiteral("TCE_CV_S12");
    frame::setupPage(l, rp::Orientation::Portrait, kPipeline);
    l.noData = rp::NoDataBehaviour::BlankPage;
    const double w = frame::bodyWidth(l);
    const QList<double> x = columnEdges(w);

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    hl::addHeader(header, w, QStringLiteral("ANEXO XII"),
                  QStringLiteral("DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS"),
                  QStringLiteral("PARA CÁLCULO DAS APLICAÇÕES EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE "
                                 "(Art. 18 e 22, inciso I da IN. 017/TCEC - 05)"));
    // Here the month label stands at the right, under the annex label.
    for (rp::Component &c : header.components) {
        if (c.name == QLatin1String("MesRef")) {
            c.x = w - 45;
            c.y = 10;
            c.width = 45;
            c.alignment = rp::HAlign::Right;
        }
    }
    // Column headings on three levels: amounts under "4.", the relation under "5.".
    const double y0 = 29, row = 5, y3 = y0 + 3 * row;
    hl::addRule(header, QStringLiteral("LinhaTitulo1"), x[0], x[4], y0);
    hl::addRule(header, QStringLiteral("LinhaTitulo2"), x[1], x[3], y0 + row);
    hl::addRule(header, QStringLiteral("LinhaTitulo3"), x[1], x[4], y0 + 2 * row);
    hl::addRule(header, QStringLiteral("LinhaTitulo4"), x[0], x[4], y3);
    // The posts at edges 0, 1, 3 and 4 span all three heading rows; the post at x[2] spans only
    // the third row, where month and year split.
    for (int i : {0, 1, 3, 4})
        hl::addPost(header, QStringLiteral("PosteTitulo%1").arg(i), x[i], y0, y3 - y0);
    hl::addPost(header, QStringLiteral("PosteTitulo2"), x[2], y0 + 2 * row, row);
    hl::addHeadingCell(header, QStringLiteral("ppLabelFontes"), x[0], y0, x[1] - x[0], y3 - y0, QStringLiteral("FONTES"));
    hl::addHeadingCell(header, QStringLiteral("ppLabelValor"), x[1], y0, x[3] - x[1], row, QStringLiteral("4. VALOR R$ 1,00"));
    hl::addHeadingCell(header, QStringLiteral("ppLabelRealizado"), x[1], y0 + row, x[3] - x[1], row,
                       QStringLiteral("4.1. REALIZADO"));
    hl::addHeadingCell(header, QStringLiteral("ppLabelMes"), x[1], y0 + 2 * row, x[2] - x[1], row,
                       QStringLiteral("NO MÊS (A)"));
    hl::addHeadingCell(header, QStringLiteral("ppLabelAno"), x[2], y0 + 2 * row, x[3] - x[2], row,
                       QStringLiteral("NO ANO (B)"));
    // The relation heading spans two rows above its "A/B" cell.
    hl::addHeadingCell(header, QStringLiteral("ppLabelRelacao"), x[3], y0, x[4] - x[3], 2 * row,
                       QStringLiteral("5. RELAÇÃO ( % )"));
    hl::addHeadingCell(header, QStringLiteral("ppLabelAB"), x[3], y0 + 2 * row, x[4] - x[3], row, QStringLiteral("A/B"));
    header.height = y3;
    l.pageHeader = header;

    const double line = 4.5;
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, line);
    // Each cell sits 0.5 below the band top and is 4 tall, inside the 4.5 line.
    detail.components.push_back(hl::cellText(QStringLiteral("NOMRE"), x[0], x[1], 0.5, 4, kPipeline, QStringLiteral("NOMRE")));
    detail.components.push_back(hl::amountText(QStringLiteral("MES"), x[1], x[2], 0.5, 4, kPipeline, QStringLiteral("MES")));
    detail.components.push_back(hl::amountText(QStringLiteral("ANO"), x[2], x[3], 0.5, 4, kPipeline, QStringLiteral("ANO")));
    detail.components.push_back(hl::amountText(QStringLiteral("PERCE"), x[3], x[4], 0.5, 4, kPipeline, QStringLiteral("PERCE")));
    frame::addGridRules(detail, x, QStringLiteral("PosteDetalhe"));
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, line);
    hl::addRule(summary, QStringLiteral("LinhaTotalTopo"), x[0], x[4], 0);
    rp::Component total = mk::label(QStringLiteral("ppLabelTotal"), x[0] + 1, 0.5, x[1] - x[0] - 2, 4,
                                    QStringLiteral("TOTAL GERAL"));
    total.font.bold = true;
    summary.components.push_back(total);
    // The sums are named TOTALMES and TOTALANO so that PERCETOTALPrint finds them.
    for (const auto &[name, field, left, right] :
         {std::tuple{"TOTALMES", "MES", x[1], x[2]}, std::tuple{"TOTALANO", "ANO", x[2], x[3]}}) {
        rp::Component s = mk::sum(QString::fromLatin1(name), left + 1, 0.5, right - left - 2, 4, kPipeline,
                                  QString::fromLatin1(field), frame::kAmountFormat);
        s.font.bold = true;
        summary.components.push_back(s);
    }
    // PERCETOTAL starts without a caption; PERCETOTALPrint sets it at print time.
    rp::Component perce = mk::label(QStringLiteral("PERCETOTAL"), x[3] + 1, 0.5, x[4] - x[3] - 2, 4, QString(),
                                    rp::HAlign::Right);
    perce.font.bold = true;
    summary.components.push_back(perce);
    // A post stands at each of the five column edges.
    for (int i = 0; i < x.size(); ++i)
        hl::addPost(summary, QStringLiteral("PosteTotal%1").arg(i), x[i], 0, line);
    hl::addRule(summary, QStringLiteral("LinhaTotalBase"), x[0], x[4], line);
    frame::addClosingBlock(summary, line, w, frame::PlaceDateForm::Dated);
    l.summary = summary;
    l.pageFooter = hl::closingFooter(w);

    // The names this annex's run fills.
    rename(l, QStringLiteral("NOME"), QStringLiteral("Nome"));
    // The targets are the label names SpeedButton1Click passes to fillHeader; the renames run
    // after the MesRef loop above, which looks for the original name.
    rename(l, QStringLiteral("MesRef"), QStringLiteral("MESREF"));
    rename(l, QStringLiteral("Cidade"), QStringLiteral("cidade"));
    rename(l, QStringLiteral("Nome1"), QStringLiteral("nome1"));
    rename(l, QStringLiteral("CARGO1"), QStringLiteral("cargo1"));
    rename(l, QStringLiteral("NOME2"), QStringLiteral("nome2"));
    rename(l, QStringLiteral("CARGO2"), QStringLiteral("cargo2"));
    return l;
}

} // namespace tcecv::annexes
