#include "Anexo01.h"
#include "ClosingEntries.h"
#include "JournalStore.h"
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/ReportConventions.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/Money.h"
#include <optional>

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;
using tcecv::annexes::lc101::AccountTotals;
using tcecv::annexes::lc101::TrialBalanceSums;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

namespace {

const QString kPipeline = QStringLiteral("ppDBPipeline1");
const QString kGroup = QStringLiteral("ppGroup1");
constexpr double kLine = 3.4;
constexpr double kAmountPt = 6.5;

const char *const kAmountFields[] = {"DevAnt", "CreAnt", "DevMov", "CreMov", "DevSal", "CreSal"};

rp::Component bold(rp::Component c)
{
    c.font.bold = true;
    return c;
}

rp::Component sized(rp::Component c, double pt)
{
    c.font.sizePt = pt;
    return c;
}

// Code | name | previous debit, credit | movement debit, credit | final debit, credit.
QList<double> columnEdges(double width)
{
    QList<double> edges{0, 13, 57};
    const double amount = (width - edges.last()) / 6;
    for (int i = 1; i <= 6; ++i)
        edges << (i == 6 ? width : 57 + i * amount);
    return edges;
}

// Two heading rows: "Contas", "Saldos Anteriores", "Movimento" and "Saldos Atuais" span the
// captions under them; "Nome da Conta" takes both rows.
void addHeadings(rp::Band &band, double y, const QList<double> &edges)
{
    constexpr double height = 9, split = 4.5;
    auto &c = band.components;
    const double width = edges.last() - edges.first();
    c.push_back(mk::hLine(QStringLiteral("TituloLinhaTopo"), edges.first(), y, width));
    c.push_back(mk::hLine(QStringLiteral("TituloLinhaBase"), edges.first(), y + height, width));
    const struct {
        const char *name, *caption;
        int from, to; // edges bounding the span
    } spans[] = {{"TituloContas", "Contas", 0, 1},
                 {"TituloAnteriores", "Saldos Anteriores", 2, 4},
                 {"TituloMovimento", "Movimento", 4, 6},
                 {"TituloAtuais", "Saldos Atuais", 6, 8}};
    for (const auto &s : spans) {
        c.push_back(mk::hLine(QString::fromLatin1(s.name) + QStringLiteral("Linha"), edges[s.from], y + split,
                              edges[s.to] - edges[s.from]));
        c.push_back(bold(sized(mk::label(QString::fromLatin1(s.name), edges[s.from] + 0.3, y + 0.6,
                                         edges[s.to] - edges[s.from] - 0.6, 3.4, QString::fromUtf8(s.caption),
                                         rp::HAlign::Center),
                               7)));
    }
    const QStringList captions{QStringLiteral("Código"),    QStringLiteral("Nome da Conta"), QStringLiteral("Devedores"),
                               QStringLiteral("Credores"),  QStringLiteral("Débito"),        QStringLiteral("Crédito"),
                               QStringLiteral("Devedores"), QStringLiteral("Credores")};
    for (int i = 0; i < captions.size(); ++i) {
        const bool spanned = i != 1;
        c.push_back(bold(sized(mk::label(QStringLiteral("Titulo%1").arg(i + 1), edges[i] + 0.3,
                                         spanned ? y + split + 0.6 : y + 2.8, edges[i + 1] - edges[i] - 0.6, 3.4,
                                         captions[i], rp::HAlign::Center),
                               7)));
    }
    // Rules inside a span start under its caption.
    for (int i = 0; i < edges.size(); ++i) {
        const bool inner = i == 3 || i == 5 || i == 7;
        c.push_back(mk::vLine(QStringLiteral("TituloVertical%1").arg(i), edges[i], inner ? y + split : y,
                              inner ? height - split : height, false));
    }
    if (band.height < y + height)
        band.height = y + height;
}

rp::ReportLayout layout01()
{
    rp::ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    setupPage(layout, rp::Orientation::Portrait, kPipeline);
    layout.passes = 2;
    layout.noData = rp::NoDataBehaviour::BlankPage;
    const double width = bodyWidth(layout);
    const QList<double> edges = columnEdges(width);

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-01"), QStringLiteral("B A L A N C E T E")}) + 1;
    // This report names its entity and month labels its own way.
    for (rp::Component &c : header.components) {
        if (c.name == QLatin1String("NOME"))
            c.name = QStringLiteral("P");
        else if (c.name == QLatin1String("MesRef"))
            c.name = QStringLiteral("PMES");
    }
    addHeadings(header, top, edges);
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.2);
    auto &d = detail.components;
    d.push_back(sized(mk::dataText(QStringLiteral("ppDBText1"), edges[0] + 0.7, 0.4, edges[1] - edges[0] - 1.4, kLine,
                                   kPipeline, QStringLiteral("balco")),
                      7));
    d.push_back(sized(mk::dataText(QStringLiteral("ppDBText2"), edges[1] + 0.7, 0.4, edges[2] - edges[1] - 1.4, kLine,
                                   kPipeline, QStringLiteral("Nome_Conta")),
                      7));
    for (int i = 0; i < 6; ++i) {
        rp::Component amount = mk::dataText(QStringLiteral("ppDBText%1").arg(i + 3), edges[i + 2] + 0.8, 0.4,
                                            edges[i + 3] - edges[i + 2] - 2.6, kLine, kPipeline,
                                            QString::fromLatin1(kAmountFields[i]), kAmountFormat, rp::HAlign::Right);
        amount.blankWhenZero = true;
        d.push_back(sized(amount, kAmountPt));
    }
    addGridRules(detail, edges, QStringLiteral("LinhaDetalhe"));
    layout.detail = detail;

    // One group per class; its footer holds the class totals.
    rp::Group group;
    group.name = kGroup;
    group.breakField = QStringLiteral("Ordem");
    group.header = mk::band(QStringLiteral("ppGroupHeaderBand1"), rp::BandKind::GroupHeader, 0);
    rp::Band footer = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 5);
    auto &f = footer.components;
    f.push_back(mk::hLine(QStringLiteral("LinhaTotalTopo"), 0, 0, width));
    f.push_back(bold(sized(mk::label(QStringLiteral("ppLabelTotal"), edges[0] + 0.7, 0.8, edges[2] - edges[0] - 1.4, kLine,
                                     QStringLiteral("TOTAL DO SISTEMA"), rp::HAlign::Right),
                           7)));
    for (int i = 0; i < 6; ++i)
        f.push_back(bold(sized(mk::sum(QStringLiteral("ppDBCalc%1").arg(i + 1), edges[i + 2] + 0.8, 0.8,
                                       edges[i + 3] - edges[i + 2] - 2.6, kLine, kPipeline,
                                       QString::fromLatin1(kAmountFields[i]), kAmountFormat, kGroup),
                               kAmountPt)));
    for (int i = 0; i < edges.size(); ++i)
        if (i != 1)
            f.push_back(mk::vLine(QStringLiteral("LinhaTotal%1").arg(i), edges[i], 0, 5, false));
    f.push_back(mk::hLine(QStringLiteral("LinhaTotalBase"), 0, 5, width));
    group.footer = footer;
    layout.groups.push_back(group);

    // No signatures: the summary carries only the month's observation.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 7);
    summary.components.push_back(
        mk::memo(QStringLiteral("MemoObs"), 0, 3, width, 4, kObservationPipeline, QStringLiteral("OBS")));
    layout.summary = summary;

    layout.pageFooter = mk::band(QStringLiteral("ppFooterBand1"), rp::BandKind::PageFooter, 2,
                                 {mk::hLine(QStringLiteral("LinhaRodape"), 0, 0, width)});
    return layout;
}

} // namespace

TFrmAnexo01::TFrmAnexo01(const AnnexContext &context, QWidget *parent)
    : AnnexForm(context, parent), qrAnalitico(QStringLiteral("qrAnalitico")), ppDBPipeline1(kPipeline, qrAnalitico)
{
    setWindowTitle(QStringLiteral("TCE-CV Anexo 1"));
    qrAnalitico.setConnection(context.connection);
    qrAnalitico.setCommandText(accountListStatement());
    qrAnalitico.addField(FieldDef::string(QStringLiteral("balco"), 6));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Nome_Conta"), 30));
    for (const char *amount : kAmountFields)
        qrAnalitico.addField(FieldDef::currency(QString::fromLatin1(amount)));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("d_c"), 1));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Grupo"), 2));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Ordem"), 6));

    relatorio.setLayout(layout01());
    relatorio.addPipeline(&ppDBPipeline1);
    if (context.observation)
        relatorio.addPipeline(context.observation);
    using Calc = void (TFrmAnexo01::*)(rp::HookContext &, QVariant &) const;
    const Calc calcs[] = {&TFrmAnexo01::ppDBCalc1Calc, &TFrmAnexo01::ppDBCalc2Calc, &TFrmAnexo01::ppDBCalc3Calc,
                          &TFrmAnexo01::ppDBCalc4Calc, &TFrmAnexo01::ppDBCalc5Calc, &TFrmAnexo01::ppDBCalc6Calc};
    for (int i = 0; i < 6; ++i) {
        const Calc calc = calcs[i];
        relatorio.hooks().onSumCalc(QStringLiteral("ppDBCalc%1").arg(i + 1),
                                    [this, calc](rp::HookContext &ctx, QVariant &value) { (this->*calc)(ctx, value); });
    }
}

VinculoFilter TFrmAnexo01::RETORNA_FILTRO(const QString &table) const
{
    return frame::RETORNA_FILTRO(table, context().vinGrupo, context().vinCodigo, FilterForm::And);
}

QString TFrmAnexo01::accountListStatement()
{
    // The journal's accounts are made distinct before the chart is joined: CONPLA.BALCO is its
    // key, so the rows are those of a distinct over the whole join, without joining and
    // sorting every posting.
    return QStringLiteral(
        "select substring(condia.balco from 1 for 1) as Ordem, condia.balco, conpla.titco as Nome_Conta, "
        "conpla.d_c, substring(condia.balco from 2 for 1) as tip, "
        "Cast(0 as Float) as DevAnt, Cast(0 as Float) as CreAnt, Cast(0 as Float) as DevMov, "
        "Cast(0 as Float) as CreMov, Cast(0 as Float) as DevSal, Cast(0 as Float) as CreSal, "
        "Cast('  ' as Char(2)) as Grupo "
        "from (select distinct balco from condia where balco is not null) condia "
        "left join conpla on condia.balco=conpla.balco "
        "union "
        "select substring(balco from 1 for 1), balco, titco, d_c, substring(balco from 2 for 1), "
        "Cast(0 as Float), Cast(0 as Float), Cast(0 as Float), Cast(0 as Float), Cast(0 as Float), Cast(0 as Float), "
        "Cast('  ' as Char(2)) "
        "from conpla where substring(balco from 6 for 1)='0' "
        "order by 1, 4, 2");
}

QString TFrmAnexo01::monthBoxText() const
{
    const QStringList &names = context().meses.size() >= 12 ? context().meses : MESES();
    return QStringLiteral("%1 - %2").arg(Tag, 2, 10, QLatin1Char('0')).arg(names.value(Tag - 1));
}

void TFrmAnexo01::computeBalances(const TrialBalanceSums &sums)
{
    using lc101::matchPattern;
    using lc101::significantCode;
    const auto balco = qrAnalitico.fieldByName(QStringLiteral("balco"));
    const auto dc = qrAnalitico.fieldByName(QStringLiteral("d_c"));
    const auto devAnt = qrAnalitico.fieldByName(QStringLiteral("DevAnt")), creAnt = qrAnalitico.fieldByName(QStringLiteral("CreAnt")),
               devMov = qrAnalitico.fieldByName(QStringLiteral("DevMov")), creMov = qrAnalitico.fieldByName(QStringLiteral("CreMov")),
               devSal = qrAnalitico.fieldByName(QStringLiteral("DevSal")), creSal = qrAnalitico.fieldByName(QStringLiteral("CreSal"));
    startProgress(qrAnalitico.recordCount());
    qrAnalitico.first();
    while (!qrAnalitico.eof()) {
        const QString code = significantCode(balco.asString());
        const AccountTotals t = sums.totals(matchPattern(code));
        const bool debitNature = dc.asString() == QLatin1String("D");
        Currency ant[2], sal[2]; // debit side, credit side
        if (debitNature) {
            ant[0] = t.debitBefore - t.creditBefore;
            sal[0] = ant[0] + (t.debitIn - t.creditIn);
        } else {
            ant[1] = t.creditBefore - t.debitBefore;
            sal[1] = ant[1] + (t.creditIn - t.debitIn);
        }
        qrAnalitico.edit();
        balco.setAsString(code);
        devAnt.setAsCurrency(ant[0]);
        creAnt.setAsCurrency(ant[1]);
        devMov.setAsCurrency(t.debitIn);
        creMov.setAsCurrency(t.creditIn);
        devSal.setAsCurrency(sal[0]);
        creSal.setAsCurrency(sal[1]);
        qrAnalitico.post();
        stepProgress();
        const Currency zero;
        const bool allZero = ant[0] == zero && ant[1] == zero && t.debitIn == zero && t.creditIn == zero
                             && sal[0] == zero && sal[1] == zero;
        // Class rows always print; a row of no account (empty code) is no class row.
        if (allZero && code.size() != 1)
            qrAnalitico.deleteRecord();
        else
            qrAnalitico.next();
    }
    ProgressBar1->setValue(ProgressBar1->maximum());
}

void TFrmAnexo01::SpeedButton1Click()
{
    const Period periodo = period(JanuaryStart::SecondDay);
    HeaderLabels labels{QStringLiteral("P"), {}, {}, {}, {}, {}, {}, {}};
    fillHeader(PlaceDateForm::Dated, true, periodo, labels);
    const QString mes = monthBoxText();
    relatorio.setCaption(QStringLiteral("PMES"), mes);

    const VinculoFilter journalFilter = RETORNA_FILTRO(QStringLiteral("CONDIA"));
    const VinculoFilter commitmentFilter = RETORNA_FILTRO(QStringLiteral("A"));

    // The copy lives in memory for this run only: nothing is left behind, whatever happens.
    std::optional<TrialBalanceSums> sums;
    {
        lc101::JournalStore tblCondia;
        startBusyProgress(); // the journal's size is known only once it is read
        tblCondia.load(connection(), periodo.fim, journalFilter, [this](qint64) { pulseProgress(); });
        lc101::ClosingEntries closing(connection(), tblCondia, journalFilter, commitmentFilter);
        closing.setSequence(1);
        closing.CALCULO(periodo.fim); // -1 leaves the copy as saved
        if (mes.left(2) == QLatin1String("12"))
            closing.REVERSO(periodo.fim);
        tblCondia.reopen();
        sums.emplace(TrialBalanceSums::fromStore(tblCondia, periodo.inicio, periodo.fim));
    }

    qrAnalitico.close();
    qrAnalitico.open();
    computeBalances(*sums);
    qrAnalitico.first();
    printReport();
    qrAnalitico.close();
}

void TFrmAnexo01::keepGroupRowsOnly(rp::HookContext &context, const QString &field, QVariant &value) const
{
    if (context.value(kPipeline, QStringLiteral("balco")).toString().size() == 2)
        return;
    value = QVariant::fromValue(rp::moneyOf(value) - rp::moneyOf(context.value(kPipeline, field)));
}

void TFrmAnexo01::ppDBCalc1Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("DevAnt"), v); }
void TFrmAnexo01::ppDBCalc2Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("CreAnt"), v); }
void TFrmAnexo01::ppDBCalc3Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("DevMov"), v); }
void TFrmAnexo01::ppDBCalc4Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("CreMov"), v); }
void TFrmAnexo01::ppDBCalc5Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("DevSal"), v); }
void TFrmAnexo01::ppDBCalc6Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("CreSal"), v); }

} // namespace tcecv::annexes
