#include "Anexo17.h"
#include "annex_frame/ReportConventions.h"
#include "platform/db/Query.h"
#include "platform/dataset/Currency.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DisplayFormat.h"
#include <iterator>

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;

namespace {

const QString kPipeline = QStringLiteral("ppDBPipeline1");
// Eleven columns on a landscape page: the grid prints a point smaller than the header.
constexpr double kDetailPt = 7;
constexpr double kLine = 3.4;

rp::Component bold(rp::Component c)
{
    c.font.bold = true;
    return c;
}

rp::Component small(rp::Component c)
{
    c.font.sizePt = kDetailPt;
    return c;
}

// Headings in two rows: "E M P E N H O" spans the four commitment columns, whose own captions
// sit under it; every other caption takes both rows.
void addHeadings(rp::Band &band, double y, const QList<double> &edges)
{
    constexpr double height = 10, split = 4.5;
    constexpr int firstEmpenho = 2, lastEmpenho = 6; // edges bounding the commitment columns
    const QStringList captions{QStringLiteral("DIA"),
                               QStringLiteral("PROCESSO"),
                               QStringLiteral("Tipo - No. / Sub"),
                               QStringLiteral("Data"),
                               QStringLiteral("Elem.Desp."),
                               QStringLiteral("Proj./Ativ."),
                               QStringLiteral("Fonte dos\nRecursos"),
                               QStringLiteral("Data\nLiquidação"),
                               QStringLiteral("Data\nPagamento"),
                               QStringLiteral("CREDOR"),
                               QStringLiteral("VALOR (R$)")};
    auto &c = band.components;
    const double width = edges.last() - edges.first();
    c.push_back(mk::hLine(QStringLiteral("TituloLinhaTopo"), edges.first(), y, width));
    c.push_back(mk::hLine(QStringLiteral("TituloLinhaEmpenho"), edges[firstEmpenho], y + split,
                          edges[lastEmpenho] - edges[firstEmpenho]));
    c.push_back(mk::hLine(QStringLiteral("TituloLinhaBase"), edges.first(), y + height, width));
    rp::Component empenho = mk::label(QStringLiteral("TituloEmpenho"), edges[firstEmpenho], y + 0.6,
                                      edges[lastEmpenho] - edges[firstEmpenho], 3.6, QStringLiteral("E M P E N H O"),
                                      rp::HAlign::Center);
    c.push_back(bold(empenho));
    for (int i = 0; i < captions.size(); ++i) {
        const bool underEmpenho = i >= firstEmpenho && i < lastEmpenho;
        const bool twoLines = captions[i].contains(u'\n');
        const double top = underEmpenho ? y + split + 1.2 : y + (twoLines ? 1.8 : 3.3);
        rp::Component label = mk::label(QStringLiteral("Titulo%1").arg(i + 1), edges[i] + 0.3, top,
                                        edges[i + 1] - edges[i] - 0.6, twoLines ? 7 : 3.6, captions[i],
                                        rp::HAlign::Center);
        c.push_back(small(bold(label)));
    }
    for (int i = 0; i < edges.size(); ++i) {
        const bool inner = i > firstEmpenho && i < lastEmpenho;
        c.push_back(mk::vLine(QStringLiteral("TituloVertical%1").arg(i), edges[i], inner ? y + split : y,
                              inner ? height - split : height, false));
    }
    if (band.height < y + height)
        band.height = y + height;
}

rp::ReportLayout layout17()
{
    rp::ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    setupPage(layout, rp::Orientation::Landscape, kPipeline);
    layout.noData = rp::NoDataBehaviour::BandsOnly;
    const double width = bodyWidth(layout);
    // dia | processo | tipo-no./sub | data | elemento | proj./ativ. | conta | liquidação | pagamento | credor | valor
    const QList<double> edges{0, 8, 26, 48, 63, 82, 95, 114, 129, 144.5, width - 25, width};

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-17"),
                                                       QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")}) + 1;
    addHeadings(header, top, edges);
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    const struct {
        const char *name, *field, *format;
        rp::HAlign align;
    } columns[] = {
        {"ppDBText1", "DIA", "00", rp::HAlign::Center},
        {"ppDBText2", "PROCESSO", "", rp::HAlign::Left},
        {"ppDBText8", "NEMPG", "", rp::HAlign::Left},
        {"ppDBText3", "DATAE", "", rp::HAlign::Center},
        {"ppDBText4", "CATEC", "", rp::HAlign::Left},
        {"ppDBText5", "PROJATIV", "", rp::HAlign::Center},
        {"ppDBText6", "CONTA", "", rp::HAlign::Left},
        {"ppDBText7", "VENCI", "", rp::HAlign::Center},
        {"ppDBText9", "DTPAG", "", rp::HAlign::Center},
        {"ppDBText10", "NOME", "", rp::HAlign::Left},
        {"ppDBText11", "VAPAG", "", rp::HAlign::Right},
    };
    for (int i = 0; i < int(std::size(columns)); ++i) {
        const auto &col = columns[i];
        const QString format = i == int(std::size(columns)) - 1 ? kAmountFormat : QString::fromLatin1(col.format);
        rp::Component text = mk::dataText(QString::fromLatin1(col.name), edges[i] + 0.7, 0.6, edges[i + 1] - edges[i] - 1.4,
                                          kLine, kPipeline, QString::fromLatin1(col.field), format, col.align);
        if (QLatin1String(col.field) == QLatin1String("NOME"))
            text.wordWrap = text.stretch = true;
        detail.components.push_back(small(text));
    }
    addGridRules(detail, edges, QStringLiteral("LinhaDetalhe"));
    layout.detail = detail;

    // Total of the listed payments, then the month's payments by kind, then the closing block.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 6);
    auto &s = summary.components;
    const double valueX = edges[10], valueW = edges[11] - edges[10];
    s.push_back(mk::hLine(QStringLiteral("LinhaTotalTopo"), 0, 0, width));
    s.push_back(bold(mk::label(QStringLiteral("ppLabelTotal"), edges[9] + 1, 1.2, edges[10] - edges[9] - 2, 3.6,
                               QStringLiteral("TOTAL GERAL"), rp::HAlign::Right)));
    s.push_back(bold(mk::sum(QStringLiteral("ppDBCalc1"), valueX + 0.7, 1.2, valueW - 1.4, 3.6, kPipeline,
                             QStringLiteral("VAPAG"), kAmountFormat)));
    for (int i : {9, 10, 11})
        s.push_back(mk::vLine(QStringLiteral("LinhaTotal%1").arg(i), edges[i], 0, 6, false));
    s.push_back(mk::hLine(QStringLiteral("LinhaTotalBase"), edges[9], 6, width - edges[9]));
    const struct {
        const char *captionName, *caption, *valueName;
    } kinds[] = {
        {"ppLabelOrcamentario", "Orçamentário . . . . . . . . . :", "PPOR"},
        {"ppLabelExtra", "Extra Orçamentário. . . . . :", "PPEX"},
        {"ppLabelRestos", "Restos a Pagar . . . . . . . . . :", "PPRP"},
    };
    double y = 8;
    for (const auto &k : kinds) {
        s.push_back(mk::label(QString::fromLatin1(k.captionName), valueX - 62, y, 60, 3.6, QString::fromUtf8(k.caption),
                              rp::HAlign::Right));
        s.push_back(mk::label(QString::fromLatin1(k.valueName), valueX + 0.7, y, valueW - 1.4, 3.6,
                              QStringLiteral("0,00"), rp::HAlign::Right));
        y += 4.2;
    }
    addClosingBlock(summary, y, width, PlaceDateForm::DateLabel);
    layout.summary = summary;

    layout.pageFooter = mk::band(QStringLiteral("ppFooterBand1"), rp::BandKind::PageFooter, 2,
                                 {mk::hLine(QStringLiteral("LinhaRodape"), 0, 0, width)});
    return layout;
}

const HeaderLabels &labels17()
{
    static const HeaderLabels labels{QStringLiteral("Nome"),  QStringLiteral("MesRef"), QStringLiteral("cidade"),
                                     QStringLiteral("nomedata"), QStringLiteral("nome1"), QStringLiteral("cargo1"),
                                     QStringLiteral("nome2"), QStringLiteral("cargo2")};
    return labels;
}

} // namespace

TFrmAnexo17::TFrmAnexo17(const AnnexContext &context, QWidget *parent)
    : AnnexForm(context, parent), qrEmpenhos(QStringLiteral("qrEmpenhos")), ppDBPipeline1(kPipeline, qrEmpenhos)
{
    setWindowTitle(QStringLiteral("TCE-CV Anexo 17"));
    qrEmpenhos.setConnection(context.connection);
    qrEmpenhos.setCommandText(storedStatement());

    relatorio.setLayout(layout17());
    relatorio.addPipeline(&ppDBPipeline1);
    if (context.observation)
        relatorio.addPipeline(context.observation);
    relatorio.hooks().onGetText(QStringLiteral("ppDBText8"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText8GetText(ctx, text); });
    relatorio.hooks().onBeforePrint(QStringLiteral("ppSummaryBand1"),
                                    [this](rp::HookContext &ctx) { ppSummaryBand1BeforePrint(ctx); });
}

VinculoFilter TFrmAnexo17::RETORNA_FILTRO(const QString &table) const
{
    return frame::RETORNA_FILTRO(table, context().vinGrupo, context().vinCodigo, FilterForm::Where);
}

VinculoFilter TFrmAnexo17::RETORNA_FILTRO_RESUMO(const QString &table) const
{
    return frame::RETORNA_FILTRO_RESUMO(table, context().vinGrupo, context().vinCodigo);
}

QString TFrmAnexo17::storedStatement()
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

QStringList TFrmAnexo17::summaryStatements()
{
    return {QStringLiteral("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                           "WHERE EXTRA='N' AND  DTPAG>='"),
            QStringLiteral("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                           "WHERE EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%' AND  DTPAG>='"),
            QStringLiteral("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                           "WHERE EXTRA='S' AND DESDIS.BALCO LIKE '3211%' AND  DTPAG>='")};
}

void TFrmAnexo17::SpeedButton1Click()
{
    const Period periodo = period(JanuaryStart::SecondDay);
    fillHeader(PlaceDateForm::DateLabel, true, periodo, labels17());

    qrEmpenhos.close();
    qrEmpenhos.clearParams();
    // The stored statement ends with ")" and a filter with a quote: "ORDER BY" may follow at once.
    const VinculoFilter filtro = RETORNA_FILTRO(QStringLiteral("DESPES"));
    qrEmpenhos.setCommandText(storedStatement() + filtro.sql + QStringLiteral("ORDER BY 1, 2, 3, 4"));
    qrEmpenhos.setParam(QStringLiteral("DTINICIAL"), periodo.inicio);
    qrEmpenhos.setParam(QStringLiteral("DTFINAL"), periodo.fim);
    for (const auto &[name, pattern] : filtro.parameters)
        qrEmpenhos.setParam(name, pattern);

    qrEmpenhos.open();
    // After the list's statement: the two at once on one connection would only queue.
    startSummarySums(periodo);
    struct WaitForSums {
        std::future<QStringList> &sums;
        ~WaitForSums()
        {
            if (sums.valid())
                sums.wait(); // a failed layout must not leave the worker on the connection
        }
    } waitForSums{m_pendingSums};
    printReport();
    qrEmpenhos.close();
}

void TFrmAnexo17::startSummarySums(const Period &periodo)
{
    m_sums.clear();
    const VinculoFilter filtro = RETORNA_FILTRO_RESUMO(QStringLiteral("A"));
    QStringList statements;
    for (const QString &sum : summaryStatements())
        statements << sum + formatMonthFirst(periodo.inicio) + QStringLiteral("' AND DTPAG<='") + formatMonthFirst(periodo.fim)
                          + QStringLiteral("' ") + filtro.sql;
    // The layout reads only the fetched rows: the connection is the worker's until the summary
    // band (or the end of the run) takes the sums.
    m_pendingSums = std::async(std::launch::async, [statements, filtro, &conexao = connection()] {
            QStringList texts;
            tcecv::db::Query query(conexao);
            for (const QString &sql : statements) {
                query.prepare(sql);
                filtro.bindTo(query);
                query.exec();
                tcecv::dataset::Currency pago;
                if (query.next() && !query.isNull(0))
                    pago = tcecv::dataset::Currency::fromScaled(query.numeric(0).toScaled(4));
                query.close();
                texts << rp::DisplayFormat::formatNumber(pago, QStringLiteral("#,##0.00"));
            }
            return texts;
        });
}

void TFrmAnexo17::ppDBText8GetText(rp::HookContext &context, QString &text) const
{
    const QString tpem = context.value(kPipeline, QStringLiteral("TPEM")).toString();
    const QString nempg = context.value(kPipeline, QStringLiteral("NEMPG")).toString();
    const QVariant numsub = context.value(kPipeline, QStringLiteral("NUMSUB"));
    text = tpem + QStringLiteral(" - ") + nempg;
    if (numsub.toInt() > 0)
        text += QLatin1Char('/') + numsub.toString();
}

void TFrmAnexo17::ppSummaryBand1BeforePrint(rp::HookContext &context)
{
    if (m_pendingSums.valid())
        m_sums = m_pendingSums.get(); // the run's error, if the sums failed
    const QStringList labels{QStringLiteral("PPOR"), QStringLiteral("PPEX"), QStringLiteral("PPRP")};
    for (int i = 0; i < labels.size() && i < m_sums.size(); ++i)
        context.setCaption(labels[i], m_sums[i]);
}

} // namespace tcecv::annexes
