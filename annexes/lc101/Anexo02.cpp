/*
 * Builds LC101 annex 02: bank accounts read from DESCON and left-joined to BANCOS, each placed
 * under a six-character group code derived from its ledger code. Two look-up datasets fill in the
 * group title and the account balance. compute sets the end-date caption, then opens Query1 with
 * balances up to the form's month and Query2 with the group titles, and only after that runs the
 * base compute that opens the account list. The layout numbers every line through ppVariable1. It
 * totals the balance per group in ppDBCalc1, which resets at ppGroup1, and over the whole list in
 * ppDBCalc2. finished closes the two look-ups.
 */
#include "Anexo02.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::FieldDef;
using tcecv::dataset::FieldType;
using namespace tcecv::frame;

namespace {

// The one name used both by the group definition and by the reset of its total, so the per-group
// sum restarts at each break of that group.
const QString kGroup = QStringLiteral("ppGroup1");

} // namespace

Anexo02::Anexo02(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 2"), .dataset = QStringLiteral("qrAnalitico"),
             .january = JanuaryStart::SecondDay, .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true},
            layout())
{
    // Query1 holds one row per account with its summed balance; qrAnalitico's Saldo look-up finds
    // the row whose conta equals the listed account's.
    Query1.setConnection(context.connection);
    Query1.addField(FieldDef::string(QStringLiteral("conta"), 12));
    Query1.addField(FieldDef::currency(QStringLiteral("Saldo")));
    // Query2 holds the group codes and titles that NomeGrupo looks up by Grupo.
    Query2.setConnection(context.connection);
    Query2.addField(FieldDef::string(QStringLiteral("balco"), 6));
    Query2.addField(FieldDef::string(QStringLiteral("titco"), 30));

    qrAnalitico.addField(FieldDef::string(QStringLiteral("conta"), 12));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("balco"), 6));
    // Grupo is the code derived in the statement, e.g. balco "311203" gives "311200". It is both
    // the group's break field and the key into Query2.
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Grupo"), 8));
    // Look-up: the Query2 row whose balco equals this row's Grupo supplies titco as the group's
    // name.
    qrAnalitico.addField(FieldDef::lookup(QStringLiteral("NomeGrupo"), FieldType::String, QStringLiteral("Grupo"), &Query2,
                                          QStringLiteral("balco"), QStringLiteral("titco"), 30));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("banco"), 3));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("Nome"), 53));
    // Look-up by conta into Query1. An account with no cash movement up to the month has no row
    // there.
    qrAnalitico.addField(FieldDef::lookup(QStringLiteral("Saldo"), FieldType::Currency, QStringLiteral("conta"), &Query1,
                                          QStringLiteral("conta"), QStringLiteral("Saldo")));

    // ppVariable1 is the line-number variable of the detail band; its value is the dataset's
    // record number.
    relatorio.hooks().onVariableCalc(QStringLiteral("ppVariable1"),
                                     [this](rp::HookContext &ctx, QVariant &value) { ppVariable1Calc(ctx, value); });
}

// Credits minus debits, so a positive Saldo means more was credited than debited. Every month up
// to and including :Mes counts: for month 3, January to March are summed.
QString Anexo02::balanceStatement()
{
    // Each side is cast before the subtraction, as the host's cash report does.
    return QStringLiteral("select conta, sum(cast(credi as numeric(14,2))-cast(debit as numeric(14,2))) as Saldo from ordcai "
                          "where extract(month from dtlan)<= :Mes group by conta");
}

QString Anexo02::groupStatement()
{
    // Matches six-character codes that begin with "31" and end with "00", such as "311200". This
    // is the shape the account statement gives Grupo.
    return QStringLiteral("select balco, titco  from conpla where balco like '31__00'");
}

QString Anexo02::statement(const QString &filterSql)
{
    // Grupo keeps the first four characters of balco and ends in "00". The left join keeps
    // accounts whose bank code has no BANCOS row. The WHERE-form filter text sits between the join
    // and the ordering.
    return QStringLiteral("select descon.conta, descon.balco, (substring(descon.balco from 1 for 4)||'00') as Grupo,  "
                          "descon.banco, descon.recur||' - '||bancos.nome as Nome from descon  left join bancos on "
                          "descon.banco=bancos.banco ")
           + filterSql + QStringLiteral(" order by 3,1 ");
}

QString Anexo02::statement() const
{
    return statement(RETORNA_FILTRO(QStringLiteral("DESCON"), FilterForm::Where).sql);
}

void Anexo02::compute()
{
    // The date printed under "Saldo em" is the period's end, formatted dd/MM/yyyy.
    relatorio.setCaption(QStringLiteral("ppLabel19"), periodo().fim.toString(QStringLiteral("dd/MM/yyyy")));
    // Each query is closed before its text and parameter change, so a second run rebuilds it for
    // the new month.
    Query1.close();
    Query1.setCommandText(balanceStatement());
    // Mes is the form's month number, compared with extract(month from dtlan).
    Query1.setParam(QStringLiteral("Mes"), month());
    Query1.open();
    Query2.close();
    Query2.setCommandText(groupStatement());
    Query2.open();
    // The server sorts by group, then account; the look-ups read the two queries above.
    Annex::compute();
}

void Anexo02::finished() noexcept
{
    // Only the two look-up queries are closed here.
    Query1.close();
    Query2.close();
}

void Anexo02::ppVariable1Calc(rp::HookContext &, QVariant &value) const
{
    // The dataset's cursor follows the report's row, so its record number is the line's number.
    if (!qrAnalitico.isEmpty())
        value = qrAnalitico.recNo();
}

rp::ReportLayout Anexo02::layout()
{
    // Portrait page; when there are no rows, only the bands print.
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Portrait, rp::NoDataBehaviour::BandsOnly);
    const double width = bodyWidth(layout);
    // Column 0, 16 wide, holds the line number. Then come the account (26), the nature (20,
    // centred), the bank name and the balance (34). Grid edges 0 to 5 place the items of the other
    // bands.
    Column numero = textColumn(QStringLiteral("ppDBText1"), 26);
    numero.field = QStringLiteral("conta");
    Column natureza = textColumn(QStringLiteral("ppDBText2"), 20, {}, rp::HAlign::Center);
    natureza.field = QStringLiteral("balco");
    Column banco = textColumn(QStringLiteral("ppDBText3"), 0);
    banco.field = QStringLiteral("Nome");
    Column saldo = amountColumn(QStringLiteral("ppDBText4"), 34);
    saldo.field = QStringLiteral("Saldo");
    // A zero balance prints blank instead of an amount.
    saldo.blankWhenZero = true;
    const ColumnTable grid(width, {textColumn({}, 16, {}, rp::HAlign::Center), numero, natureza, banco, saldo},
                           {.top = 0.6, .height = 3.6});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-02"),
                                                       QStringLiteral("DEMONSTRATIVO ANALÍTICO DA CONTA BANCOS")}) + 1;
    // "C O N T A S" spans its three captions; the end date sits under "Saldo em".
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("No.Ordem"), 0, 1, 0, 2},
        {QStringLiteral("TituloContas"), QStringLiteral("C O N T A S"), 1, 4, 0},
        {QStringLiteral("Titulo2"), QStringLiteral("Número"), 1, 2, 1},
        {QStringLiteral("Titulo3"), QStringLiteral("Natureza"), 2, 3, 1},
        {QStringLiteral("Titulo4"), QStringLiteral("Nome do Banco"), 3, 4, 1},
        {QStringLiteral("Titulo5"), QStringLiteral("Saldo em"), 4, 5, 0},
        {QStringLiteral("ppLabel19"), QStringLiteral("data"), 4, 5, 1},
    };
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {});
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    // The line number sits in column 0, with a margin of 1 on each side of the cell.
    rp::Component ordem = mk::variable(QStringLiteral("ppVariable1"), grid.edge(0) + 1, 0.6, grid.edge(1) - grid.edge(0) - 2,
                                       3.6, QStringLiteral("#####"));
    ordem.alignment = rp::HAlign::Center;
    detail.components.push_back(ordem);
    grid.addDetail(detail);
    layout.detail = detail;

    // The group's code and title in bold across the account columns; its total closes it.
    rp::Group group;
    group.name = kGroup;
    group.breakField = QStringLiteral("Grupo");
    rp::Band groupHeader = mk::band(QStringLiteral("ppGroupHeaderBand1"), rp::BandKind::GroupHeader, 4.8);
    // The group code goes in the account-number column, and its title spans the nature and
    // bank-name columns (edges 2 to 4).
    rp::Component codigo = mk::dataText(QStringLiteral("ppDBText5"), grid.edge(1) + 1, 0.7, grid.edge(2) - grid.edge(1) - 2, 3.6,
                                        kMainPipeline, QStringLiteral("Grupo"));
    rp::Component titulo = mk::dataText(QStringLiteral("ppDBText6"), grid.edge(2) + 1, 0.7, grid.edge(4) - grid.edge(2) - 2,
                                        3.6, kMainPipeline, QStringLiteral("NomeGrupo"));
    codigo.font.bold = titulo.font.bold = true;
    groupHeader.components.push_back(codigo);
    groupHeader.components.push_back(titulo);
    // Rules only at edges 0, 1, 4 and 5, so the code and the title run without dividers between
    // the three account columns.
    addGridRules(groupHeader, {grid.edge(0), grid.edge(1), grid.edge(4), grid.edge(5)}, QStringLiteral("LinhaGrupo"));
    group.header = groupHeader;
    rp::Band groupFooter = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 0);
    // ppDBCalc1 sums Saldo in column 4 and restarts at each ppGroup1 break. Its caption spans the
    // first four columns, right-aligned.
    grid.addTotals(groupFooter, {.captionName = QStringLiteral("ppLabel20"), .caption = QStringLiteral("Total Banco"),
                                 .captionFrom = 0, .captionTo = 4, .captionAlign = rp::HAlign::Right,
                                 .cells = {{4, QStringLiteral("ppDBCalc1")}}, .height = 5, .top = 0.7, .textHeight = 3.6,
                                 .resetGroup = kGroup});
    group.footer = groupFooter;
    layout.groups.push_back(group);

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // ppDBCalc2 has no reset group, so it totals every account. The closing block starts at the
    // height that addTotals returns.
    const double y = grid.addTotals(summary, {.caption = QStringLiteral("Total Geral"), .captionFrom = 0, .captionTo = 4,
                                              .captionAlign = rp::HAlign::Right, .cells = {{4, QStringLiteral("ppDBCalc2")}},
                                              .height = 5, .top = 0.7, .textHeight = 3.6});
    addClosingBlock(summary, y, width, PlaceDateForm::DateLabel);
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
