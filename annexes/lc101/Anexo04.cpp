/*
 * Builds LC101 annex 04 from the receita_nivel routine: one row per code of each of seven revenue
 * levels, with the updated forecast, the month's collection and the collection up to the month.
 * statement() decides whether a RECDIS join restricts the items. It passes that join, with the
 * period, to the static statement that unions the seven levels. For each record, the calc-fields
 * callback splits forecast minus collection into excess and shortfall. The five summary totals
 * keep only first-level rows, so an amount is counted once and not once per level.
 */
#include "Anexo04.h"
#include "BudgetLabels.h"
#include "annex_frame/ColumnTable.h"
#include "platform/dataset/Currency.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/Money.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo04::Anexo04(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 4"), .dataset = QStringLiteral("qrContas"),
             .january = JanuaryStart::SecondDay, .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
             .labels = budgetLabels()},
            layout())
{
    // The level codes and names are as wide as the routine returns them.
    qrContas.addField(FieldDef::string(QStringLiteral("codre"), 0));
    qrContas.addField(FieldDef::string(QStringLiteral("nomre"), 0));
    for (const char *name : {"PREVISTOATU", "NOMES", "ATEMES"})
        qrContas.addField(FieldDef::currency(QString::fromLatin1(name)));
    // Calculated, not read from the query: qrContasCalcFields fills them on each record.
    for (const char *name : {"PARAMAIS", "PARAMENOS"})
        qrContas.addField(FieldDef::currency(QString::fromLatin1(name)).calculated());
    qrContas.setOnCalcFields([this](ClientDataset &ds) { qrContasCalcFields(ds); });

    using Calc = void (Anexo04::*)(rp::HookContext &, QVariant &) const;
    // Each total's name is bound to its member function through a pointer to member. Every hook
    // therefore runs keepFirstLevelOnly, each with its own field.
    const std::pair<const char *, Calc> calcs[] = {{"ppDBCalc1", &Anexo04::ppDBCalc1Calc},
                                                   {"ppDBCalc6", &Anexo04::ppDBCalc6Calc},
                                                   {"ppDBCalc7", &Anexo04::ppDBCalc7Calc},
                                                   {"ppDBCalc8", &Anexo04::ppDBCalc8Calc},
                                                   {"ppDBCalc9", &Anexo04::ppDBCalc9Calc}};
    for (const auto &[name, calc] : calcs)
        relatorio.hooks().onSumCalc(QString::fromLatin1(name),
                                    [this, calc](rp::HookContext &ctx, QVariant &value) { (this->*calc)(ctx, value); });
}

QString Anexo04::statement() const
{
    // Built against RECDIS in WHERE form. An empty filter means no join at all, and receita_nivel
    // is read alone.
    const VinculoFilter filtro = RETORNA_FILTRO(QStringLiteral("RECDIS"), FilterForm::Where);
    // The join matches RECDIS rows by FICHA, and the filter's WHERE text follows right after it.
    const QString join = filtro.isEmpty() ? QString() : QStringLiteral(" INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ") + filtro.sql;
    return statement(periodo(), join);
}

QString Anexo04::statement(const Period &period, const QString &join)
{
    // Both dates go to receita_nivel in dotted form. The join text is appended to the source of
    // every branch, so all seven levels are filtered alike.
    const QString source = QStringLiteral("from receita_nivel('") + formatDotted(period.inicio) + QStringLiteral("', '")
                           + formatDotted(period.fim) + QStringLiteral("')A ") + join;
    // Only the first branch names the columns. A union takes its column names from its first
    // select, and qrContas's fields match those names.
    QString sql = QStringLiteral(" select n1 AS codre, nome1 AS nomre, sum(orcada_atual) AS previstoatu, sum(mes) AS nomes,  "
                                 "sum(atual) AS atemes ")
                  + source + QStringLiteral(" group by n1, nome1 having nome1 is not null");
    // The other levels repeat the second's text with their number; no order: the database's.
    for (int k = 2; k <= 7; ++k)
        sql += QStringLiteral(" union ")
               + QStringLiteral(" select n%1, nome%1, sum(orcada_atual), sum(mes), sum(atual)").arg(k) + source
               + QStringLiteral(" group by n%1, nome%1 having nome%1 is not null").arg(k);
    return sql;
}

void Anexo04::qrContasCalcFields(ClientDataset &ds)
{
    // d is the forecast minus the collection to date; e.g. a forecast of 1 000 and 800 collected
    // give d = 200.
    const Currency d = ds.fieldByName(QStringLiteral("PREVISTOATU")).asCurrency() - ds.fieldByName(QStringLiteral("ATEMES")).asCurrency();
    // A zero or positive d counts as a shortfall; d = 0 puts zero in both fields.
    const bool shortfall = d >= Currency();
    ds.fieldByName(QStringLiteral("PARAMENOS")).setAsCurrency(shortfall ? d : Currency());
    // Example: a forecast of 1 000 with 1 200 collected gives d = -200, so PARAMAIS gets 200 and
    // PARAMENOS 0. With 800 collected, PARAMENOS gets 200 and PARAMAIS 0.
    ds.fieldByName(QStringLiteral("PARAMAIS")).setAsCurrency(shortfall ? Currency() : -d);
}

void Anexo04::keepFirstLevelOnly(rp::HookContext &context, const QString &field, QVariant &value) const
{
    // A first-level code is one digit followed by "000.00.00.00": each level counts once.
    if (context.value(kMainPipeline, QStringLiteral("codre")).toString().mid(1, 12) == QLatin1String("000.00.00.00"))
        return;
    // For any other row, subtracting the row's own value cancels the engine's addition. A null
    // value leaves the running total unchanged.
    const QVariant row = context.value(kMainPipeline, field);
    if (!row.isNull())
        value = QVariant::fromValue(rp::moneyOf(value) - rp::moneyOf(row));
}

void Anexo04::ppDBCalc1Calc(rp::HookContext &c, QVariant &v) const { keepFirstLevelOnly(c, QStringLiteral("PREVISTOATU"), v); }
void Anexo04::ppDBCalc6Calc(rp::HookContext &c, QVariant &v) const { keepFirstLevelOnly(c, QStringLiteral("NOMES"), v); }
void Anexo04::ppDBCalc7Calc(rp::HookContext &c, QVariant &v) const { keepFirstLevelOnly(c, QStringLiteral("ATEMES"), v); }
void Anexo04::ppDBCalc8Calc(rp::HookContext &c, QVariant &v) const { keepFirstLevelOnly(c, QStringLiteral("PARAMAIS"), v); }
void Anexo04::ppDBCalc9Calc(rp::HookContext &c, QVariant &v) const { keepFirstLevelOnly(c, QStringLiteral("PARAMENOS"), v); }

rp::ReportLayout Anexo04::layout()
{
    // Portrait; a report with no rows prints a blank page.
    rp::ReportLayout layout = annexLayout(QStringLiteral("ppReport1"), rp::Orientation::Portrait, rp::NoDataBehaviour::BlankPage);
    const double width = bodyWidth(layout);
    // "TÍTULOS" holds the code and, beside it, the name; then five amount columns.
    Column codre = textColumn(QStringLiteral("ppDBText1"), 19);
    codre.field = QStringLiteral("codre");
    // A small right pad on the code and a left pad on the name, since no rule separates the two.
    codre.padRight = 0.2;
    Column nomre = textColumn(QStringLiteral("ppDBText2"), 0);
    nomre.field = QStringLiteral("nomre");
    // A long revenue name wraps inside its column.
    nomre.wrap = true;
    nomre.padLeft = 0.5;
    QList<Column> columns{codre, nomre};
    const char *fields[] = {"PREVISTOATU", "NOMES", "ATEMES", "PARAMAIS", "PARAMENOS"};
    for (int i = 0; i < 5; ++i) {
        // Amount columns 2 to 6, each 23 wide, named ppDBText3 to ppDBText7 in the order of
        // fields. The totals below address them by that column index.
        Column amount = amountColumn(QStringLiteral("ppDBText%1").arg(i + 3), 23);
        amount.field = QString::fromLatin1(fields[i]);
        amount.blankWhenZero = true;
        columns << amount;
    }
    const ColumnTable grid(width, columns, {.padLeft = 0.8, .padRight = 0.8, .top = 0.5, .height = 3.4, .fontPt = 7});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width,
                                       {.annexLabel = QStringLiteral("ANEXO TC-04"),
                                        .title = QStringLiteral("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"),
                                        .labels = {.entity = QStringLiteral("Nome"), .month = QStringLiteral("MesRef")}}) + 1;
    // Each cell gives a name, a caption, the first column, the column past the last, the heading
    // row and the rows spanned. E.g. ARRECADADA covers columns 3 and 4 on row 0, and its two
    // sub-captions split them on row 1.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("TÍTULOS"), 0, 2, 0, 2},
        {QStringLiteral("Titulo2"), QStringLiteral("ORÇADA (R$)"), 2, 3, 0, 2},
        {QStringLiteral("TituloArrecadada"), QStringLiteral("ARRECADADA (R$)"), 3, 5, 0, 1},
        {QStringLiteral("Titulo3"), QStringLiteral("NO MÊS"), 3, 4, 1, 1},
        {QStringLiteral("Titulo4"), QStringLiteral("ATÉ O MÊS"), 4, 5, 1, 1},
        {QStringLiteral("TituloDiferencas"), QStringLiteral("DIFERENÇAS (R$)"), 5, 7, 0, 1},
        {QStringLiteral("Titulo5"), QStringLiteral("PARA (+)"), 5, 6, 1, 1},
        {QStringLiteral("Titulo6"), QStringLiteral("PARA (-)"), 6, 7, 1, 1},
    };
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {.pad = 0.3, .lineHeight = 3.4, .fontPt = 7, .wrap = false});
    layout.pageHeader = header;

    // No rule between the code and its name.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.4);
    grid.addDetail(detail, {1});
    layout.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // The caption covers columns 0 and 1. Columns 2 to 6 take ppDBCalc1, 6, 7, 8 and 9, the same
    // names the constructor hooks.
    const double y = grid.addTotals(summary, {.captionName = QStringLiteral("ppLabelTotais"), .caption = QStringLiteral("TOTAIS"),
                                              .captionTo = 2,
                                              .cells = {{2, QStringLiteral("ppDBCalc1")}, {3, QStringLiteral("ppDBCalc6")},
                                                        {4, QStringLiteral("ppDBCalc7")}, {5, QStringLiteral("ppDBCalc8")},
                                                        {6, QStringLiteral("ppDBCalc9")}},
                                              .height = 5, .top = 0.6, .textHeight = 3.6, .columnFonts = true});
    // The closing block starts where the totals end and uses the budget labels.
    addClosingBlock(summary, y, width,
                    ClosingSpec{.placeDate = PlaceDateForm::DateLabel, .labels = budgetLabels()});
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
