/*
 * Builds and drives one restos-a-pagar annex. layout() assembles a nine-column landscape list from
 * a Kind, and can add a third title line, a legend of type codes under the total and a group per
 * type closed by a subtotal. The constructor passes that layout to Annex with the INICIO/FIM
 * period parameters and hooks the Empenho cell so ppDBText1GetText builds its text. On each run,
 * compute() acts by fiscal year: it shows or hides the resource column, or renames its heading and
 * toggles the legend, and only then hands over to Annex::compute(). kSourceColumn and kPaidColumn
 * index that nine-column grid, counted from 0.
 */
#include "RestosPagos.h"
#include "ColumnTable.h"
#include "TitleLine.h"
#include "platform/report/ComponentFactory.h"
#include <algorithm>

namespace tcecv::frame {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;

namespace {

// The resource column: its heading, its cell and the rule between it and the classification.
constexpr int kSourceColumn = 4;
// Index 8 is VAPAG, the only column given a total and a subtotal; index 4 is the resource or type
// column.
constexpr int kPaidColumn = 8;
const QString kHeadingPrefix = QStringLiteral("ppLabelTitulo");
// Headings are numbered from 1, so column 4's heading is "ppLabelTitulo5", while the rule and line
// names built in compute() use the 0-based 4.
const QString kSourceHeading = kHeadingPrefix + QString::number(kSourceColumn + 1);
const QString kTypeGroup = QStringLiteral("GrupoTipo");

QString sourceCell(RestosPagos::Source source)
{
    // The same text names the column's cell component, its dataset field and the type group's
    // break field: lowercase for an account's resource, uppercase for the type.
    return source == RestosPagos::Source::AccountResource ? QStringLiteral("recur") : QStringLiteral("RECUR");
}

// The type codes under the total; it takes the room between the place-and-date line and the
// signatures, which move down by what it needs beyond that.
void addTypeLegend(rp::Band &summary)
{
    // Stays -1 when no component is named Cidade, and then the band is left as it is.
    double below = -1;
    for (const rp::Component &c : summary.components)
        if (c.name == QLatin1String("Cidade"))
            below = c.y + 5;
    if (below < 0)
        return;
    // Components more than 5 units under the Cidade label move down 6 and the band grows by 6. The
    // four 3.6-high lines start at that point: Cidade at y 20 puts them at 25, 28.6, 32.2 and
    // 35.8.
    constexpr double lineHeight = 3.6, shift = 6;
    for (rp::Component &c : summary.components)
        if (c.y > below)
            c.y += shift;
    summary.height += shift;
    const char *const lines[] = {"TIPO:", "EI - ENSINO INFANTIL", "EF - ENSINO FUNDAMENTAL", "EO - ENSINO OUTROS"};
    for (int i = 0; i < 4; ++i) {
        rp::Component l = mk::label(QStringLiteral("ppLabelLegenda%1").arg(i + 1), 0, below + i * lineHeight, 70, lineHeight,
                                    QString::fromUtf8(lines[i]));
        l.font.sizePt = 7;
        // Only the "TIPO:" heading is bold; ppLabelLegenda1..4 are the names compute() shows from
        // 2006 and hides up to 2005.
        l.font.bold = i == 0;
        summary.components.push_back(l);
    }
}

} // namespace

RestosPagos::RestosPagos(const AnnexContext &context, const Kind &kind, QString statement)
    : Annex(context, {.caption = kind.caption, .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout(kind)),
      m_source(kind.source), m_statement(std::move(statement))
{
    // ppDBText1 is the Empenho column's component, so its printed text comes from the hook rather
    // than straight from NEMPG.
    relatorio.hooks().onGetText(QStringLiteral("ppDBText1"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText1GetText(ctx, text); });
}

QString RestosPagos::firstChequeAccount()
{
    // Correlated on A.ordpg, so any statement using it must alias the payments table as A.
    return QStringLiteral("(select first 1 cheqord.conta from cheqord where cheqord.ordpg=A.ordpg "
                          "order by cheqord.cheqn, cheqord.conta)");
}

void RestosPagos::compute()
{
    // A year that does not read as a number gives 0 and so counts as older; 2005 is older, 2006 is
    // not.
    const bool older = facts().fiscalYear.toInt() <= 2005;
    // Account resources print only up to 2005. From 2006 the heading, its vertical rule
    // ("ppLabelTituloVertical4"), the detail line ("LinhaDetalhe4") and the cell are hidden.
    if (m_source == Source::AccountResource) {
        relatorio.setVisible(kSourceHeading, older);
        relatorio.setVisible(kHeadingPrefix + QStringLiteral("Vertical") + QString::number(kSourceColumn), older);
        relatorio.setVisible(QStringLiteral("LinhaDetalhe") + QString::number(kSourceColumn), older);
        relatorio.setVisible(sourceCell(m_source), older);
    } else {
        // The type column always stays visible; only its heading changes, and the legend shows
        // only when the heading reads "Tipo".
        relatorio.setCaption(kSourceHeading, older ? QStringLiteral("Fonte\nRecurso") : QStringLiteral("Tipo"));
        for (int i = 1; i <= 4; ++i)
            relatorio.setVisible(QStringLiteral("ppLabelLegenda%1").arg(i), !older);
    }
    Annex::compute();
}

void RestosPagos::ppDBText1GetText(rp::HookContext &context, QString &text) const
{
    // NUMSUB is read as an integer, so null or non-numeric gives 0 and no suffix: NEMPG 125 with
    // NUMSUB 3 shows "125/3", and with NUMSUB 0 shows "125".
    const QVariant numsub = context.value(kMainPipeline, QStringLiteral("NUMSUB"));
    text = context.value(kMainPipeline, QStringLiteral("NEMPG")).toString();
    if (numsub.toInt() != 0)
        text += QLatin1Char('/') + numsub.toString();
}

rp::ReportLayout RestosPagos::layout(const Kind &kind)
{
    auto l = annexLayout(kind.templateName, rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    Column empenho = textColumn(QStringLiteral("ppDBText1"), 20, QStringLiteral("Empenho"), rp::HAlign::Center);
    // The field is set apart from the component name, which stays ppDBText1 for the GetText hook.
    empenho.field = QStringLiteral("NEMPG");
    // The type texts ("FM - FUNDEF MAGIST. (60%)") are longer than an account's resource.
    Column source = textColumn(sourceCell(kind.source), kind.source == Source::Type ? 44 : 34, QStringLiteral("Fonte\nRecurso"));
    // Type texts wrap inside their wider column; account resources stay on one line.
    source.wrap = kind.source == Source::Type;
    Column supplier = textColumn(QStringLiteral("NOME"), 0, QStringLiteral("Fornecedor"));
    supplier.wrap = true;
    // This order fixes the indices: PROCESSO 0, NOME 1, Empenho 2, CFPRO 3, source 4, DTPAG 5,
    // CONTA 6, VADEM 7, VAPAG 8.
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("PROCESSO"), 22, QStringLiteral("Nº  Processo")),
                                          supplier,
                                          empenho,
                                          textColumn(QStringLiteral("CFPRO"), 36, QStringLiteral("Funcional\nProgramatica")),
                                          source,
                                          textColumn(QStringLiteral("DTPAG"), 20, QStringLiteral("Data"), rp::HAlign::Center),
                                          textColumn(QStringLiteral("CONTA"), 22, QStringLiteral("Conta Corrente")),
                                          amountColumn(QStringLiteral("VADEM"), 28, QStringLiteral("Valor Inscr.\nR$")),
                                          amountColumn(QStringLiteral("VAPAG"), 28, QStringLiteral("Valor Pago\nR$"))});
    // Only VAPAG gets a grand total, TotalVAPAG, with the TOTAL PAGO caption reaching up to column
    // 8; VADEM is listed but not summed.
    addListBands(l, grid,
                 {.header = {.annexLabel = kind.annexLabel,
                             .title = kind.title,
                             .subtitle = kind.subtitle,
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS")},
                  .headings = {.namePrefix = kHeadingPrefix},
                  .totals = {.captionName = QStringLiteral("ppLabelTotal"), .caption = QStringLiteral("TOTAL PAGO"),
                             .captionTo = kPaidColumn, .cells = {{.column = kPaidColumn, .name = QStringLiteral("TotalVAPAG")}}}});
    // Comes after addListBands, so the header components already placed are moved down under the
    // new line.
    if (!kind.third.isEmpty())
        addTitleLine(*l.pageHeader, bodyWidth(l), kind.third);
    // Needs a component named Cidade in the summary band; without it addTypeLegend changes
    // nothing.
    if (kind.typeLegend)
        addTypeLegend(*l.summary);
    if (kind.subtotalByType) {
        // Each type's payments kept on one page where they fit, closed by their subtotal.
        rp::Group group;
        group.name = kTypeGroup;
        // The group breaks on the same field the source column shows: recur or RECUR, according to
        // the kind.
        group.breakField = sourceCell(kind.source);
        group.keepTogether = true;
        rp::Band footer = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 0);
        // SubtotalRECUR is a Field cell showing the group's type text at column 4, and
        // SubtotalVAPAG sums the paid amounts. resetGroup names the type group, so the subtotal
        // restarts with each type.
        grid.addTotals(footer, {.captionName = QStringLiteral("ppLabelSubtotal"), .caption = QStringLiteral("SUBTOTAL"),
                                .captionTo = kSourceColumn,
                                .cells = {{.column = kSourceColumn, .name = QStringLiteral("SubtotalRECUR"),
                                           .kind = TotalCell::Kind::Field},
                                          {.column = kPaidColumn, .name = QStringLiteral("SubtotalVAPAG")}},
                                .resetGroup = kTypeGroup});
        // The type's text runs on to the amounts: no rule inside it, and read from the left.
        const double textRight = grid.edge(kPaidColumn) - 1;
        auto &parts = footer.components;
        parts.erase(std::remove_if(parts.begin(), parts.end(),
                                   [](const rp::Component &c) { return c.name == QLatin1String("LinhaTotal5"); }),
                    parts.end());
        // The cell is widened to end one unit short of grid.edge(kPaidColumn) and left-aligned, so
        // a long type text reads across the date, account and inscribed columns.
        for (rp::Component &c : parts)
            if (c.name == QLatin1String("SubtotalRECUR")) {
                c.width = textRight - c.x;
                c.alignment = rp::HAlign::Left;
            }
        group.footer = footer;
        // The group exists only with subtotalByType; otherwise the list runs without breaks.
        l.groups.push_back(group);
    }
    return l;
}

} // namespace tcecv::frame
