/*
 * Builds annex TC-01, the trial balance. qrAnalitico lists each account found in the journal plus
 * each chart account whose sixth code character is '0', with all amounts zero. compute copies the
 * journal up to the period end into a JournalStore, generates the closing entries (and, in
 * December, the reverse entries), then sums the postings. computeBalances uses those sums to fill
 * each row's previous, movement and current amounts, putting the balances on the side of the
 * account's nature, and deletes rows that are all zero, except class rows. The report groups the
 * rows by their first code digit (Ordem), and six sum-calc hooks make each class total count only
 * two-character codes.
 */
#include "Anexo01.h"
#include "annexes/lc101/trial_balance/ClosingEntries.h"
#include "annexes/lc101/trial_balance/JournalStore.h"
#include "annex_frame/ColumnTable.h"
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

const QString kGroup = QStringLiteral("ppGroup1");
// The order matches print columns 2..7 and ppDBCalc1..6: index i is column i + 2 and calc i + 1.
const char *const kAmountFields[] = {"DevAnt", "CreAnt", "DevMov", "CreMov", "DevSal", "CreSal"};

} // namespace

Anexo01::Anexo01(const AnnexContext &context)
    : Annex(context,
            // This report fills only its entity label from CADCLI; its month label is the month box's text.
            {.caption = QStringLiteral("TCE-CV Anexo 1"), .dataset = QStringLiteral("qrAnalitico"),
             .january = JanuaryStart::SecondDay, .showsGroupName = true,
             .labels = {QStringLiteral("P"), {}, {}, {}, {}, {}, {}, {}}},
            layout())
{
    // Only the command text is set here; the query runs when compute reopens the dataset.
    qrAnalitico.setCommandText(accountListStatement());
    qrAnalitico.addField(FieldDef::string(QStringLiteral("balco"), 6));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Nome_Conta"), 30));
    for (const char *amount : kAmountFields)
        qrAnalitico.addField(FieldDef::currency(QString::fromLatin1(amount)));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("d_c"), 1));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Grupo"), 2));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Ordem"), 6));

    using Calc = void (Anexo01::*)(rp::HookContext &, QVariant &) const;
    // calcs[i] is bound to ppDBCalc(i + 1); the member pointer is captured by value, so each
    // lambda keeps its own calc after the loop moves on.
    const Calc calcs[] = {&Anexo01::ppDBCalc1Calc, &Anexo01::ppDBCalc2Calc, &Anexo01::ppDBCalc3Calc,
                          &Anexo01::ppDBCalc4Calc, &Anexo01::ppDBCalc5Calc, &Anexo01::ppDBCalc6Calc};
    for (int i = 0; i < 6; ++i) {
        const Calc calc = calcs[i];
        relatorio.hooks().onSumCalc(QStringLiteral("ppDBCalc%1").arg(i + 1),
                                    [this, calc](rp::HookContext &ctx, QVariant &value) { (this->*calc)(ctx, value); });
    }
}

// The union removes duplicate rows, so a chart account that is also in the journal appears once. A
// journal account missing from the chart keeps a null name and d_c. Rows sort by Ordem, then d_c,
// then code. The zero Float columns and the blank Grupo are placeholders that computeBalances
// overwrites.
QString Anexo01::accountListStatement()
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

QString Anexo01::monthBoxText() const
{
    // The context's month names are used only when there are at least 12 of them. Example: month 3
    // gives "03 - " followed by names[2], and a month outside 1..12 gives an empty name through
    // value().
    const QStringList &names = context().meses.size() >= 12 ? context().meses : MESES();
    return QStringLiteral("%1 - %2").arg(month(), 2, 10, QLatin1Char('0')).arg(names.value(month() - 1));
}

void Anexo01::computeBalances(const TrialBalanceSums &sums)
{
    using lc101::matchPattern;
    using lc101::significantCode;
    const auto balco = qrAnalitico.fieldByName(QStringLiteral("balco"));
    const auto dc = qrAnalitico.fieldByName(QStringLiteral("d_c"));
    const auto devAnt = qrAnalitico.fieldByName(QStringLiteral("DevAnt")), creAnt = qrAnalitico.fieldByName(QStringLiteral("CreAnt")),
               devMov = qrAnalitico.fieldByName(QStringLiteral("DevMov")), creMov = qrAnalitico.fieldByName(QStringLiteral("CreMov")),
               devSal = qrAnalitico.fieldByName(QStringLiteral("DevSal")), creSal = qrAnalitico.fieldByName(QStringLiteral("CreSal"));
    progress().start(qrAnalitico.recordCount());
    qrAnalitico.first();
    // The loop calls next only when the row stays. After deleteRecord it does not advance, so the
    // cursor must already be on the following row.
    while (!qrAnalitico.eof()) {
        const QString code = significantCode(balco.asString());
        const AccountTotals t = sums.totals(matchPattern(code));
        // Only "D" counts as debit nature; "C", a null or any other value puts the balances on the
        // credit side.
        const bool debitNature = dc.asString() == QLatin1String("D");
        Currency ant[2], sal[2]; // debit side, credit side
        // Example: debit nature with debitBefore 500, creditBefore 200, debitIn 100 and creditIn
        // 30 gives DevAnt 300, DevSal 370, and zero credit balances. A balance against the nature
        // stays on the nature side as a negative amount.
        if (debitNature) {
            ant[0] = t.debitBefore - t.creditBefore;
            sal[0] = ant[0] + (t.debitIn - t.creditIn);
        } else {
            ant[1] = t.creditBefore - t.debitBefore;
            sal[1] = ant[1] + (t.creditIn - t.debitIn);
        }
        qrAnalitico.edit();
        // The stored code is replaced by its significant form, which is also the form the
        // class-row test and the group sum calcs measure.
        balco.setAsString(code);
        devAnt.setAsCurrency(ant[0]);
        creAnt.setAsCurrency(ant[1]);
        devMov.setAsCurrency(t.debitIn);
        creMov.setAsCurrency(t.creditIn);
        devSal.setAsCurrency(sal[0]);
        creSal.setAsCurrency(sal[1]);
        qrAnalitico.post();
        progress().step();
        const Currency zero;
        const bool allZero = ant[0] == zero && ant[1] == zero && t.debitIn == zero && t.creditIn == zero
                             && sal[0] == zero && sal[1] == zero;
        // Class rows always print; a row of no account (empty code) is no class row.
        if (allZero && code.size() != 1)
            qrAnalitico.deleteRecord();
        else
            qrAnalitico.next();
    }
    progress().complete();
}

void Anexo01::compute()
{
    const Period periodo = this->periodo();
    const QString mes = monthBoxText();
    // PMES is filled from the month box text, not from CADCLI.
    relatorio.setCaption(QStringLiteral("PMES"), mes);

    const VinculoFilter journalFilter = RETORNA_FILTRO(QStringLiteral("CONDIA"));
    const VinculoFilter commitmentFilter = RETORNA_FILTRO(QStringLiteral("A"));

    // The copy lives in memory for this run only: nothing is left behind, whatever happens.
    std::optional<TrialBalanceSums> sums;
    {
        lc101::JournalStore tblCondia;
        progress().stage(QStringLiteral("Copiando o diário até ") + periodo.fim.toString(QStringLiteral("dd/MM/yyyy")));
        progress().busy(); // the journal's size is known only once it is read
        tblCondia.load(connection(), periodo.fim, journalFilter, [this](qint64) { progress().pulse(); });
        lc101::ClosingEntries closing(connection(), tblCondia, journalFilter, commitmentFilter);
        progress().stage(QStringLiteral("Gerando os lançamentos de encerramento"));
        // The closing entries are numbered from 1 within the in-memory copy.
        closing.setSequence(1);
        closing.CALCULO(periodo.fim); // -1 leaves the copy as saved
        // December is detected from the box text: "12 - ..." begins with "12", so the reverse
        // entries are added only then.
        if (mes.left(2) == QLatin1String("12"))
            closing.REVERSO(periodo.fim);
        progress().stage(QStringLiteral("Somando os saldos"));
        // Reopened so the sums also see the closing entries just generated.
        tblCondia.reopen();
        sums.emplace(TrialBalanceSums::fromStore(tblCondia, periodo.inicio, periodo.fim));
    }

    progress().stage(QStringLiteral("Calculando as contas"));
    // Reopening re-runs the account list, so each run starts from zero amounts and rows deleted
    // earlier come back.
    qrAnalitico.close();
    qrAnalitico.open();
    computeBalances(*sums);
    // Rewinds the rows for printing, because computeBalances leaves the cursor at the end.
    qrAnalitico.first();
}

void Anexo01::keepGroupRowsOnly(rp::HookContext &context, const QString &field, QVariant &value) const
{
    // Rows whose code has two characters keep their amount in the sum; any other row's amount is
    // taken back out of the running value, so each class total counts only two-character codes.
    if (context.value(kMainPipeline, QStringLiteral("balco")).toString().size() == 2)
        return;
    value = QVariant::fromValue(rp::moneyOf(value) - rp::moneyOf(context.value(kMainPipeline, field)));
}

void Anexo01::ppDBCalc1Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("DevAnt"), v); }
void Anexo01::ppDBCalc2Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("CreAnt"), v); }
void Anexo01::ppDBCalc3Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("DevMov"), v); }
void Anexo01::ppDBCalc4Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("CreMov"), v); }
void Anexo01::ppDBCalc5Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("DevSal"), v); }
void Anexo01::ppDBCalc6Calc(rp::HookContext &c, QVariant &v) const { keepGroupRowsOnly(c, QStringLiteral("CreSal"), v); }

rp::ReportLayout Anexo01::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Portrait, rp::NoDataBehaviour::BlankPage);
    layout.passes = 2;
    const double width = bodyWidth(layout);
    // Code | name | previous debit, credit | movement debit, credit | final debit, credit.
    QList<Column> columns{textColumn(QStringLiteral("ppDBText1"), 13), textColumn(QStringLiteral("ppDBText2"), 44)};
    columns[0].field = QStringLiteral("balco");
    columns[1].field = QStringLiteral("Nome_Conta");
    for (int i = 0; i < 6; ++i) {
        Column amount = amountColumn(QStringLiteral("ppDBText%1").arg(i + 3));
        amount.field = QString::fromLatin1(kAmountFields[i]);
        // Zero amounts print blank, which leaves the unused side of each balance pair empty.
        amount.blankWhenZero = true;
        amount.fontPt = 6.5;
        amount.padLeft = 0.8;
        amount.padRight = 1.8;
        columns << amount;
    }
    const ColumnTable grid(width, columns, {.padLeft = 0.7, .padRight = 0.7, .top = 0.4, .height = 3.4, .fontPt = 7});

    // Two heading rows: "Contas", "Saldos Anteriores", "Movimento" and "Saldos Atuais" span the
    // captions under them; "Nome da Conta" takes both rows.
    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width,
                                       {.annexLabel = QStringLiteral("ANEXO TC-01"), .title = QStringLiteral("B A L A N C E T E"),
                                        .labels = {.entity = QStringLiteral("P"), .month = QStringLiteral("PMES")}}) + 1;
    // Top-row spans, with the to column exclusive: "Contas" covers column 0, and "Saldos
    // Anteriores" covers columns 2 and 3.
    QList<HeadingCell> headings{{QStringLiteral("TituloContas"), QStringLiteral("Contas"), 0, 1, 0},
                                {QStringLiteral("TituloAnteriores"), QStringLiteral("Saldos Anteriores"), 2, 4, 0},
                                {QStringLiteral("TituloMovimento"), QStringLiteral("Movimento"), 4, 6, 0},
                                {QStringLiteral("TituloAtuais"), QStringLiteral("Saldos Atuais"), 6, 8, 0}};
    const QStringList captions{QStringLiteral("Código"),    QStringLiteral("Nome da Conta"), QStringLiteral("Devedores"),
                               QStringLiteral("Credores"),  QStringLiteral("Débito"),        QStringLiteral("Crédito"),
                               QStringLiteral("Devedores"), QStringLiteral("Credores")};
    for (int i = 0; i < captions.size(); ++i)
        headings.append({QStringLiteral("Titulo%1").arg(i + 1), captions[i], i, i + 1, i == 1 ? 0 : 1, i == 1 ? 2 : 1});
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {.pad = 0.3, .lineHeight = 3.4, .fontPt = 7, .wrap = false});
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.2);
    grid.addDetail(detail);
    layout.detail = detail;

    // One group per class; its footer holds the class totals.
    rp::Group group;
    group.name = kGroup;
    // Ordem is the first code character, so the group breaks once per class, which follows the
    // query's sort order.
    group.breakField = QStringLiteral("Ordem");
    group.header = mk::band(QStringLiteral("ppGroupHeaderBand1"), rp::BandKind::GroupHeader, 0);
    rp::Band footer = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 0);
    // The caption spans columns 0 and 1 and is right-aligned; resetGroup restarts the six sums at
    // each class.
    TotalsLine totals{.caption = QStringLiteral("TOTAL DO SISTEMA"), .captionTo = 2, .captionAlign = rp::HAlign::Right,
                      .height = 5, .top = 0.8, .textHeight = 3.4, .columnFonts = true, .resetGroup = kGroup};
    for (int i = 0; i < 6; ++i)
        totals.cells.push_back({i + 2, QStringLiteral("ppDBCalc%1").arg(i + 1)});
    grid.addTotals(footer, totals);
    group.footer = footer;
    layout.groups.push_back(group);

    // No signatures: the summary carries only the month's observation.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // Without a totals line the closing block starts at y 0.
    addClosingBlock(summary, 0, width, ClosingSpec{.signatures = false});
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
