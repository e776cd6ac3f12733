/*
 * Builds LC101 annex 05, the budget execution statement. For each allotment (FICHA) of viewdesdis
 * it shows the classification, appropriation, changes, commitments, liquidations, payments,
 * reserves, annulments and amounts still owed, with totals per budget unit, per organ and overall.
 * Fourteen measure datasets, each an SQL sum per FICHA described by kMeasures, are opened in
 * compute before the allotment list, whose currency look-up fields read them by FICHA.
 * qrContasCalcFields derives the updated appropriation, balance and payables on every record. The
 * landscape layout draws each allotment as a three-line row from kAmounts, and addTotalsBlock
 * repeats that placement with sums.
 */
#include "Anexo05.h"
#include "BudgetLabels.h"
#include "annex_frame/ColumnTable.h"
#include "platform/dataset/Currency.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;
using tcecv::dataset::FieldType;
using namespace tcecv::frame;

namespace {

// Reserve commitments and the entries that refer to one never count as committed.
const QString kSemReserva =
    QStringLiteral(" AND NOT TPEM='RD' AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') ");

// These names serve both as group identities and as the reset groups of their sums.
const QString kGroupOrgao = QStringLiteral("GrupoOrgao");
const QString kGroupUnidade = QStringLiteral("GrupoUnidade");

// Grid columns: the classification, then ten amount columns.
enum : int {
    // Grid column indices: 0 to 4 are classification and 5 to 14 are amounts. ColumnCount (15) is
    // also the index of the grid's right edge.
    ColFuncao, ColSubFun, ColProgr, ColProjAtiv, ColNatureza,
    ColDotacao, ColAltMes, ColAltAcu, ColDotAtu, ColExecMes, ColExecAcu, ColSaldo, ColResMes, ColResAcu, ColAPagar,
    ColumnCount
};

// One amount cell of the three-line grid: the column, the line (0..2), the field, the detail
// cell's name (empty: none) and whether an empty value prints "0,00".
struct AmountCell {
    int column;
    int line;
    const char *field;
    const char *detailName;
    bool zeroWhenEmpty;
};

const AmountCell kAmounts[] = {
    {ColDotacao, 0, "dotac", "ppDBText6", false},
    {ColAltMes, 0, "Suplementacao", "ppDBText7", false},
    {ColAltAcu, 0, "SuplementacaoAcu", "ppDBText8", false},
    {ColDotAtu, 0, "DotacaoAtu", "ppDBText9", false},
    {ColExecMes, 0, "EmpMes", "ppDBText16", true},
    {ColExecMes, 1, "LIQMES", "ppDBText17", true},
    {ColExecMes, 2, "PAGOMES", "ppDBText18", true},
    {ColExecAcu, 0, "EmpAcu", "ppDBText19", true},
    {ColExecAcu, 1, "LIQACU", "ppDBText20", true},
    {ColExecAcu, 2, "PAGOACU", "ppDBText21", true},
    {ColSaldo, 0, "SaldoDisponivel", "ppDBText10", false},
    {ColResMes, 0, "RESMES", "ppDBText22", true},
    {ColResMes, 1, "ANUMES", "ppDBText23", true},
    {ColResAcu, 0, "RESACU", "ppDBText24", true},
    {ColResAcu, 1, "ANUACU", "ppDBText25", true},
    {ColAPagar, 0, "RestosPagar", "ppDBText26", true},
    {ColAPagar, 1, "apagarliq", "ppDBText27", true},
    {ColAPagar, 2, "apagarNliq", "ppDBText34", true},
};

constexpr double kFont = 6.5;
constexpr double kTotalFont = 6.2; // bold sums of a whole budget fit their columns
constexpr double kLine = 3.2;    // one of the three lines of a row
constexpr double kLineTop = 0.5;
// 3 × 3.2 + 2 × 0.5 = 10.6: three lines plus a margin of kLineTop above the first line and below
// the last.
constexpr double kRowHeight = 3 * kLine + 2 * kLineTop;

ColumnTable grid(double width)
{
    // Narrow classification columns leave the amounts room for a large city's totals.
    QList<Column> columns{textColumn(QStringLiteral("ppDBText1"), 10, {}, rp::HAlign::Center),
                          textColumn(QStringLiteral("ppDBText2"), 9, {}, rp::HAlign::Center),
                          textColumn(QStringLiteral("ppDBText3"), 8, {}, rp::HAlign::Center),
                          textColumn(QStringLiteral("ppDBText4"), 8, {}, rp::HAlign::Center),
                          textColumn(QStringLiteral("ppDBText5"), 17)};
    // Field names of the five classification cells, in column order. The summary repeats the same
    // list for its copies.
    const char *fields[] = {"funcao", "SUBFUNCAO", "programa", "projativ", "catec"};
    for (int i = 0; i < 5; ++i)
        columns[i].field = QString::fromLatin1(fields[i]);
    // Ten amount columns with amountColumn's defaults, unnamed and unbound. The detail and the
    // totals place their own components in them through amountAt.
    for (int i = ColDotacao; i < ColumnCount; ++i)
        columns << amountColumn({});
    // Row geometry comes from kLineTop and kLine, so a cell from this grid sits on the first of a
    // row's three lines.
    return ColumnTable(width, columns, {.padLeft = 0.6, .padRight = 0.8, .top = kLineTop, .height = kLine, .fontPt = kFont});
}

rp::Component small(rp::Component c, bool bold = false)
{
    // Bold is always set here, so a component that arrives bold comes back plain unless bold is
    // asked for.
    c.font.sizePt = kFont;
    c.font.bold = bold;
    return c;
}

// The cell box of an amount at its line of a three-line row starting at `top`.
rp::Component amountAt(const ColumnTable &g, const AmountCell &a, double top, rp::Component c)
{
    // Inset 0.6 on the left and 0.8 on the right (1.4 in all), the same as the grid's pads.
    c.x = g.edge(a.column) + 0.6;
    c.width = g.edge(a.column + 1) - g.edge(a.column) - 1.4;
    c.y = top + kLineTop + a.line * kLine;
    c.height = kLine;
    c.alignment = rp::HAlign::Right;
    c.displayFormat = kAmountFormat;
    return c;
}

// A ruled three-line block (group footers and the grand total): a caption line and two lines of
// texts at the left, the sums at their places, rules between the amount columns.
void addTotalsBlock(rp::Band &band, const ColumnTable &g, double top, const QString &prefix, const QString &caption,
                    const std::vector<rp::Component> &leftTexts, const QString &resetGroup, int &sumNumber,
                    bool withSaldo)
{
    auto &c = band.components;
    // The last edge is the grid's full width, used by both horizontal rules.
    const double width = g.edges().last();
    c.push_back(mk::hLine(prefix + QStringLiteral("Topo"), 0, top, width));
    // Bold caption on the first line, from x 1 to 1 short of the first amount column.
    c.push_back(small(mk::label(prefix + QStringLiteral("Titulo"), 1, top + kLineTop, g.edge(ColDotacao) - 2, kLine, caption),
                      true));
    for (rp::Component t : leftTexts) {
        // Left texts are positioned relative to the block, so each is moved down by the block's
        // top.
        t.y += top;
        c.push_back(t);
    }
    for (const AmountCell &a : kAmounts) {
        // Without the balance column the block holds 17 sums instead of 18.
        if (!withSaldo && a.column == ColSaldo)
            continue;
        // The shared counter keeps sum names unique across the layout: organ footer ppDBCalc1–18,
        // unit footer 19–35, summary 36–53. Each sum reads its field from the main pipeline and
        // resets with resetGroup; the summary passes none.
        rp::Component sum = mk::sum(QStringLiteral("ppDBCalc%1").arg(++sumNumber), 0, 0, 0, 0, kMainPipeline,
                                    QString::fromLatin1(a.field), kAmountFormat, resetGroup);
        rp::Component total = small(amountAt(g, a, top, sum), true);
        total.font.sizePt = kTotalFont;
        c.push_back(total);
    }
    // i runs up to ColumnCount so the right edge is ruled too. Edge 0 and edges 5 to 15 give 12
    // rules and leave the classification area open for the caption and the texts.
    for (int i = 0; i <= ColumnCount; ++i)
        if (i == 0 || i >= ColDotacao)
            c.push_back(mk::vLine(prefix + QStringLiteral("Vertical%1").arg(i), g.edge(i), top, kRowHeight, false));
    c.push_back(mk::hLine(prefix + QStringLiteral("Base"), 0, top + kRowHeight, width));
    // The band grows to hold the block, and it never shrinks when it already reaches further.
    band.height = std::max(band.height, top + kRowHeight);
}

// A code and its name on one line of the left block of a totals row.
std::vector<rp::Component> codeAndName(const ColumnTable &g, const QString &name, int line, const char *codeField,
                                       const char *nameField)
{
    const double y = kLineTop + line * kLine;
    return {small(mk::dataText(name + QStringLiteral("Codigo"), 1, y, 11, kLine, kMainPipeline, QString::fromLatin1(codeField))),
            small(mk::dataText(name + QStringLiteral("Nome"), 12.5, y, g.edge(ColDotacao) - 13.5, kLine, kMainPipeline,
                               QString::fromLatin1(nameField)))};
}

// The amount headings: "O R Ç A M E N T O" over the appropriation columns, the execution
// groups over their month columns.
QList<HeadingCell> amountHeadings(const QString &p)
{
    // The prefix gives the unit header and the summary the same headings under distinct component
    // names.
    auto n = [&p](const char *name) { return p + QString::fromLatin1(name); };
    // Each cell gives a name, a caption, the first column, the column past the last, the heading
    // row and the rows spanned within the three rows of kHeadingRows.
    return {
        {n("Orcamento"), QStringLiteral("O R Ç A M E N T O"), ColDotacao, ColDotAtu + 1, 0, 1},
        {n("DotacaoInicial"), QStringLiteral("Dotação\nInicial"), ColDotacao, ColDotacao + 1, 1, 2},
        {n("Alteracoes"), QStringLiteral("Alterações"), ColAltMes, ColAltAcu + 1, 1, 1},
        {n("AlteracoesMes"), QStringLiteral("No Mês"), ColAltMes, ColAltMes + 1, 2, 1},
        {n("AlteracoesAcu"), QStringLiteral("Até o Mês"), ColAltAcu, ColAltAcu + 1, 2, 1},
        {n("DotacaoAtualizada"), QStringLiteral("Dotação\nAtualizada"), ColDotAtu, ColDotAtu + 1, 1, 2},
        {n("Execucao"), QStringLiteral("Despesa Empenhada\nDespesa Liquidada\nDespesa Paga"), ColExecMes, ColExecAcu + 1, 0, 2},
        {n("ExecucaoMes"), QStringLiteral("No Mês"), ColExecMes, ColExecMes + 1, 2, 1},
        {n("ExecucaoAcu"), QStringLiteral("Até o Mês"), ColExecAcu, ColExecAcu + 1, 2, 1},
        {n("Saldo"), QStringLiteral("Saldo de\nDotação"), ColSaldo, ColSaldo + 1, 0, 3},
        {n("Reserva"), QStringLiteral("Dotação Reservada\nDespesa Anulada"), ColResMes, ColResAcu + 1, 0, 2},
        {n("ReservaMes"), QStringLiteral("No Mês"), ColResMes, ColResMes + 1, 2, 1},
        {n("ReservaAcu"), QStringLiteral("Até o Mês"), ColResAcu, ColResAcu + 1, 2, 1},
        {n("APagar"), QStringLiteral("A Pagar\nLiquidada\nNão Liquidada"), ColAPagar, ColAPagar + 1, 0, 3},
    };
}

// Heights of the three heading rows, shared by the unit header and the summary.
const QList<double> kHeadingRows{4, 6.6, 4};
const HeadingStyle kHeadingStyle{.pad = 0.3, .lineHeight = 2.9, .fontPt = 6.5, .wrap = false};

} // namespace

// Each entry holds the measure dataset's name, the look-up field on qrContas and the result
// column. Entry i's result column must be the alias that measureStatement(i, m) selects, because
// the dataset's field and the look-up's result both use that name.
const std::array<Anexo05::Measure, 14> Anexo05::kMeasures = {{
    {"qrSuplePosAnt", "SuplePosAnt", "SuplePosAnt"},
    {"qrSupleNegAnt", "SupleNegAnt", "SupleNegAnt"},
    {"qrSuplePosMes", "SuplePosMes", "SuplePosMes"},
    {"qrSupleNegMes", "SupleNegMes", "SupleNegMes"},
    {"qrEmpMes", "EmpMes", "EmpMes"},
    {"qrEmpAcu", "EmpAcu", "EmpAcu"},
    {"qrliqmes", "LIQMES", "LIQMes"},
    {"qrliqAcu", "LIQACU", "LIQACU"},
    {"QRPAGOMES", "PAGOMES", "PAGOMes"},
    {"QRPAGOACU", "PAGOACU", "PAGOACU"},
    {"QRRESERVAMES", "RESMES", "RESERVAMes"},
    {"QRRESERVAANO", "RESACU", "RESERVAANO"},
    {"QRANUMES", "ANUMES", "ANUMes"},
    {"QRANUANO", "ANUACU", "ANUANO"},
}};

Anexo05::Anexo05(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 5"), .dataset = QStringLiteral("qrContas"),
             .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
             .labels = budgetLabels()},
            layout())
{
    // One dataset per measure, kept in m_measures in kMeasures order, so index i pairs a dataset
    // with statement i.
    for (size_t i = 0; i < kMeasures.size(); ++i) {
        auto ds = std::make_unique<ClientDataset>(QString::fromLatin1(kMeasures[i].dataset));
        ds->setConnection(context.connection);
        // Exact sums: the lookup fields read them as currency.
        ds->addField(FieldDef::integer(QStringLiteral("FICHA")));
        ds->addField(FieldDef::currency(QString::fromLatin1(kMeasures[i].resultColumn)));
        m_measures[i] = std::move(ds);
    }

    // ORGAO is "poder||orgao": its width is whatever the server makes of the concatenation (five
    // characters on Firebird 3), so it is never cut to the organ code's own width.
    const struct {
        const char *name;
        int size;
    } texts[] = {{"CODLO", 7},  {"PODER", 2},      {"NPODER", 60},     {"ORGAO", 0},     {"NORGAO", 60},
                 {"NUNIDADE", 60}, {"FUNCAO", 2},  {"NFUNCAO", 60},    {"SUBFUNCAO", 3}, {"NSUBFUNCAO", 60},
                 {"PROGRAMA", 4}, {"PROJATIV", 4}, {"NPROJATIV", 60}, {"NACAO", 60}};
    for (const auto &t : texts)
        qrContas.addField(FieldDef::string(QString::fromLatin1(t.name), t.size));
    // FICHA is the key every measure look-up matches against the measure's own FICHA.
    qrContas.addField(FieldDef::integer(QStringLiteral("FICHA")));
    qrContas.addField(FieldDef::string(QStringLiteral("CFPRO"), 21));
    qrContas.addField(FieldDef::string(QStringLiteral("CATEC"), 12));
    qrContas.addField(FieldDef::currency(QStringLiteral("dotac")));
    // Each look-up is named by kMeasures' second column; the calculations and the cell table read
    // the values under that name.
    for (size_t i = 0; i < kMeasures.size(); ++i)
        qrContas.addField(FieldDef::lookup(QString::fromLatin1(kMeasures[i].lookupField), FieldType::Currency,
                                           QStringLiteral("FICHA"), m_measures[i].get(), QStringLiteral("FICHA"),
                                           QString::fromLatin1(kMeasures[i].resultColumn)));
    // Filled from the look-ups on each record by qrContasCalcFields.
    for (const char *name : {"Suplementacao", "SuplementacaoAcu", "DotacaoAtu", "SaldoDisponivel", "RestosPagar"})
        qrContas.addField(FieldDef::currency(QString::fromLatin1(name)).calculated());
    // Internally calculated and displayed with thousands separators and two decimals.
    for (const char *name : {"apagarliq", "apagarNliq"})
        qrContas.addField(FieldDef::currency(QString::fromLatin1(name)).internalCalc().withDisplayFormat(QStringLiteral("#,0.00")));
    qrContas.setOnCalcFields([this](ClientDataset &ds) { qrContasCalcFields(ds); });

    // Only the thirteen cells flagged zeroWhenEmpty get the hook: the execution, reserve,
    // annulment and payable amounts. Each hook is registered under the detail cell's name.
    for (const AmountCell &a : kAmounts)
        if (a.zeroWhenEmpty)
            relatorio.hooks().onGetText(QString::fromLatin1(a.detailName),
                                        [this, field = QString::fromLatin1(a.field)](rp::HookContext &ctx, QString &text) {
                                            zeroWhenEmpty(ctx, field, text);
                                        });
}

Anexo05::~Anexo05() = default;

ClientDataset *Anexo05::measure(const QString &name)
{
    // Case-insensitive match on the dataset's name, e.g. "qrLiqMes" finds qrliqmes. No match
    // returns nullptr.
    for (auto &m : m_measures)
        if (m->name().compare(name, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}

QString Anexo05::measureStatement(int index, int m) const
{
    // Uses the form's own vínculo group and code.
    return measureStatement(index, m, context().vinGrupo, context().vinCodigo);
}

QString Anexo05::measureStatement(int index, int m, const QString &group, const QString &code)
{
    // The month is spliced into the SQL as text (3 becomes "3"), not bound as a parameter.
    const QString M = QString::number(m);
    // Each table's filter in AND form, appended after the statement's own conditions.
    auto filtro = [&](const char *table) {
        return frame::RETORNA_FILTRO(QString::fromLatin1(table), group, code, FilterForm::And).sql;
    };
    // Changes of the appropriation join the allotments only to filter them.
    const QString J = frame::RETORNA_FILTRO(QString(), group, code, FilterForm::And).isEmpty()
                          ? QString()
                          : QStringLiteral(" INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA ") + filtro("DESDIS");
    const QString changesEnd = QStringLiteral(" group by desald.ficha order by desald.ficha ");
    const QString reserva = QStringLiteral(" AND (A.TPEM='RD' OR  A.PKEMPA IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')) ");
    const QString anulada = QStringLiteral(" AND A.TPEM <> 'RD' AND A.PKEMPA NOT IN (SELECT PKEMP FROM DESPES B WHERE TPEM='RD') ");
    switch (index) {
    // Changes: positive and negative amounts kept apart, before the month (< M) and in it (= M).
    // For month 3, cases 0 and 1 cover January and February.
    case 0:
        return QStringLiteral("select desald.ficha, sum(valor) as SuplePosAnt from desald ") + J
               + QStringLiteral(" where VALOR>0  and extract(month from dtlan)< ") + M + changesEnd;
    case 1:
        return QStringLiteral("select desald.ficha, sum(valor) as SupleNegAnt from desald ") + J
               + QStringLiteral(" where VALOR<0  and extract(month from dtlan)< ") + M + changesEnd;
    case 2:
        return QStringLiteral("select desald.ficha, sum(valor) as SuplePosMes from desald ") + J
               + QStringLiteral(" where VALOR>0  and  extract(month from dtlan)= ") + M + changesEnd;
    case 3:
        return QStringLiteral("select desald.ficha, sum(valor) as SupleNegMes from desald ") + J
               + QStringLiteral(" where VALOR<0  and  extract(month from dtlan)= ") + M + changesEnd;
    // Commitments with a positive amount in the month (case 4) or up to it (case 5), with reserves
    // left out by kSemReserva.
    case 4:
        return QStringLiteral("select ficha, sum(vadem) as EmpMes from despes where despes.vadem>0 and extract(month from datae)= ")
               + M + QStringLiteral(" ") + filtro("DESPES") + kSemReserva + QStringLiteral(" group by ficha");
    case 5:
        return QStringLiteral("select ficha, sum(vadem) as EmpAcu from despes where despes.vadem>0 and extract(month from datae)<= ")
               + M + QStringLiteral(" ") + filtro("DESPES") + kSemReserva + QStringLiteral(" group by ficha ");
    // Liquidations from VIEWLIQ. Only allotments with EXTRA = 'N' count, the same rule the
    // allotment list uses.
    case 6:
    case 7:
        return QStringLiteral("select DESPES.ficha, sum(A.VADEM) as ") + (index == 6 ? QStringLiteral("LIQMes") : QStringLiteral("LIQACU"))
               + QStringLiteral(" from VIEWLIQ A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON "
                                "DESDIS.FICHA = DESPES.FICHA  WHERE  extract(month from A.DATAE) ")
               + (index == 6 ? QStringLiteral("= ") : QStringLiteral("<= ")) + M + QStringLiteral("  ") + filtro("A")
               + QStringLiteral("  AND DESDIS.EXTRA = 'N' group by DESPES.ficha");
    // Payments by payment date, in the month (case 8) or up to it (case 9).
    case 8:
        return QStringLiteral("select VIEWVAPAG.ficha, sum(VIEWVAPAG.VAPAG) as PAGOMes from VIEWVAPAG INNER JOIN DESDIS ON "
                              "DESDIS.FICHA = VIEWVAPAG.FICHA WHERE  extract(month from VIEWVAPAG.DTPAG) = ")
               + M + QStringLiteral("  ") + filtro("VIEWVAPAG") + QStringLiteral("  AND DESDIS.EXTRA = 'N' group by VIEWVAPAG.ficha");
    case 9:
        return QStringLiteral("select VIEWVAPAG.ficha, sum(VIEWVAPAG.VAPAG) as PAGOACU from VIEWVAPAG INNER JOIN DESDIS ON "
                              "DESDIS.FICHA=VIEWVAPAG.FICHA WHERE EXTRACT(MONTH FROM VIEWVAPAG.DTPAG)<=")
               + M + QStringLiteral(" ") + filtro("VIEWVAPAG") + QStringLiteral("  AND DESDIS.EXTRA='N' group by VIEWVAPAG.ficha ");
    // Reserve commitments and the entries that refer to one: the complement of kSemReserva.
    case 10:
        return QStringLiteral("select A.ficha, sum(A.VADEM) as RESERVAMes from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = "
                              "A.FICHA WHERE  extract(month from A.DATAE) = ")
               + M + QStringLiteral("  ") + filtro("A") + reserva + QStringLiteral("  AND DESDIS.EXTRA = 'N' group by A.ficha");
    case 11:
        return QStringLiteral("select A.ficha, sum(A.VADEM) as RESERVAANO from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = "
                              "A.FICHA WHERE  extract(month from A.DATAE) <= ")
               + M + QStringLiteral("  ") + filtro("A") + reserva + QStringLiteral("  AND DESDIS.EXTRA = 'N' group by A.ficha");
    // Annulments are negative amounts that are not reserves, so their sums are negative.
    case 12:
        return QStringLiteral("select A.ficha, sum(A.VADEM) as ANUMes from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = "
                              "A.FICHA WHERE A.VADEM<0 AND  extract(month from A.DATAE) = ")
               + M + QStringLiteral("  ") + filtro("A") + anulada + QStringLiteral(" AND DESDIS.EXTRA = 'N' group by A.ficha");
    case 13:
        return QStringLiteral("select A.ficha, sum(A.VADEM) as ANUANO from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = "
                              "A.FICHA WHERE A.VADEM<0 AND  extract(month from A.DATAE) <= ")
               + M + QStringLiteral("  ") + filtro("A") + anulada + QStringLiteral(" AND DESDIS.EXTRA = 'N' group by A.ficha");
    }
    // An index outside 0 to 13 gives an empty statement.
    return {};
}

QString Anexo05::allotmentStatement() const
{
    return allotmentStatement(context().vinGrupo, context().vinCodigo);
}

QString Anexo05::allotmentStatement(const QString &group, const QString &code)
{
    // ORGAO is poder followed by orgao, so the organ group breaks on both. Sorting by codlo first
    // keeps each unit's rows together for the CODLO break.
    return QStringLiteral("select codlo, poder, npoder, poder||orgao orgao, norgao, nunidade, funcao,nfuncao, "
                          "projativ,nprojativ, ficha, cfpro,nacao, subfuncao,nsubfuncao, programa,nprograma, catec, dotac "
                          "from viewdesdis  where extra = 'N'  ")
           + frame::RETORNA_FILTRO(QStringLiteral("viewdesdis"), group, code, FilterForm::And).sql
           + QStringLiteral(" order by codlo, cfpro, catec ");
}

void Anexo05::compute()
{
    // Built once for its parameters, which are bound to every measure statement.
    const VinculoFilter filtro = RETORNA_FILTRO(QString());
    // One progress step per measure, plus one for the allotment list.
    progress().start(int(m_measures.size()) + 1);
    for (size_t i = 0; i < m_measures.size(); ++i) {
        ClientDataset &ds = *m_measures[i];
        ds.close();
        ds.setCommandText(measureStatement(int(i), month()));
        // Old parameters are cleared, so a rerun binds only the current filter's.
        ds.clearParams();
        for (const auto &[name, pattern] : filtro.parameters)
            ds.setParam(name, pattern);
        ds.open();
        progress().step();
    }
    // Last: every lookup is open when the allotments are read.
    openStatement(allotmentStatement());
    progress().complete();
}

void Anexo05::finished() noexcept
{
    for (auto &m : m_measures)
        m->close();
}

void Anexo05::qrContasCalcFields(ClientDataset &ds)
{
    auto c = [&ds](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asCurrency(); };
    // Worked example: SuplePosMes 300, SupleNegMes 0, SuplePosAnt 500, SupleNegAnt -200 and dotac
    // 10 000 give Suplementacao 300, SuplementacaoAcu 600 and DotacaoAtu 10 600.
    const Currency suplementacao = c("SuplePosMes") + c("SupleNegMes");
    const Currency suplementacaoAcu = suplementacao + c("SuplePosAnt") + c("SupleNegAnt");
    const Currency dotacaoAtu = c("dotac") + suplementacaoAcu;
    // The annulled amount is negative: it raises the balance and lowers what is owed.
    const Currency restosPagar = c("EmpAcu") - c("PAGOACU") + c("ANUACU");
    const Currency apagarliq = c("LIQACU") - c("PAGOACU");
    // Continuing with EmpAcu 4 000, RESACU 1 000, ANUACU -500, LIQACU 3 000 and PAGOACU 2 500:
    // SaldoDisponivel is 10 600 + 500 - 5 000 = 6 100. RestosPagar is 1 000, apagarliq 500 and
    // apagarNliq 500. The two payable parts always add up to RestosPagar.
    auto set = [&ds](const char *name, Currency v) { ds.fieldByName(QString::fromLatin1(name)).setAsCurrency(v); };
    set("DotacaoAtu", dotacaoAtu);
    set("Suplementacao", suplementacao);
    set("SuplementacaoAcu", suplementacaoAcu);
    set("SaldoDisponivel", dotacaoAtu - c("ANUACU") - (c("EmpAcu") + c("RESACU")));
    set("RestosPagar", restosPagar);
    set("apagarliq", apagarliq);
    set("apagarNliq", restosPagar - apagarliq);
}

void Anexo05::zeroWhenEmpty(rp::HookContext &context, const QString &field, QString &text) const
{
    // Tests the row's value, not the text: only an invalid or null value is replaced, and any
    // number keeps the engine's formatted text.
    const QVariant v = context.value(kMainPipeline, field);
    if (!v.isValid() || v.isNull())
        text = QStringLiteral("0,00");
}

rp::ReportLayout Anexo05::layout()
{
    // Landscape; a report with no rows prints a blank page.
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::BlankPage);
    const double width = bodyWidth(layout);
    const ColumnTable g = grid(width);

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    addCommonHeader(header, width,
                    {.annexLabel = QStringLiteral("ANEXO TC-05"),
                     .title = QStringLiteral("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"),
                     .labels = {.entity = QStringLiteral("Nome"), .month = QStringLiteral("MesRef")}});
    // One extra unit of space under the common header.
    header.height += 1;
    layout.pageHeader = header;

    // Three lines per allotment: the first holds the classification and every amount of its
    // column group, the allotment number and the liquidated, annulled and paid amounts follow.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, kRowHeight);
    for (int i = ColFuncao; i <= ColNatureza; ++i)
        detail.components.push_back(g.cell(i));
    // The allotment number reuses the Função cell moved down one line, printed with five digits
    // (42 becomes 00042).
    rp::Component ficha = g.cell(ColFuncao);
    ficha.name = QStringLiteral("ppDBText11");
    ficha.field = QStringLiteral("FICHA");
    ficha.displayFormat = QStringLiteral("00000");
    ficha.y += kLine;
    ficha.font.bold = true;
    detail.components.push_back(ficha);
    // Detail amount cells carry the names that the zeroWhenEmpty hooks were registered under.
    for (const AmountCell &a : kAmounts) {
        rp::Component cell = mk::dataText(QString::fromLatin1(a.detailName), 0, 0, 0, 0, kMainPipeline, QString::fromLatin1(a.field));
        detail.components.push_back(small(amountAt(g, a, 0, cell)));
    }
    // Rules at every edge, the classification columns included, unlike the totals blocks.
    addGridRules(detail, g.edges(), QStringLiteral("LinhaDetalhe"));
    layout.detail = detail;

    // Shared by the three totals blocks below in build order, which fixes their sum names.
    int sumNumber = 0;

    // Organ: no header; its totals under its last unit.
    rp::Group orgao;
    orgao.name = kGroupOrgao;
    // The break is on ORGAO, the concatenated power and organ code.
    orgao.breakField = QStringLiteral("ORGAO");
    orgao.keepTogether = true;
    rp::Band orgaoFooter = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 0);
    {
        std::vector<rp::Component> left = codeAndName(g, QStringLiteral("ppDBTextPoderOrgao"), 1, "PODER", "NPODER");
        for (rp::Component &t : codeAndName(g, QStringLiteral("ppDBTextOrgaoOrgao"), 2, "ORGAO", "NORGAO"))
            left.push_back(t);
        // Organ totals include the balance column, so all 18 sums appear.
        addTotalsBlock(orgaoFooter, g, 0, QStringLiteral("TotalOrgao"), QStringLiteral("TOTAIS ORGÃO"), left, kGroupOrgao,
                       sumNumber, true);
    }
    orgao.footer = orgaoFooter;

    // Budget unit: its names and codes, then the column headings; its totals without the balance.
    rp::Group unidade;
    unidade.name = kGroupUnidade;
    // The unit breaks on CODLO, the first sort key of the allotment list.
    unidade.breakField = QStringLiteral("CODLO");
    unidade.keepTogether = true;
    // A unit longer than a page keeps its headings on the next one.
    unidade.reprintHeaderOnNewPage = true;
    rp::Band unidadeHeader = mk::band(QStringLiteral("ppGroupHeaderBand2"), rp::BandKind::GroupHeader, 0);
    {
        auto &c = unidadeHeader.components;
        // codeX is 14 short of the A Pagar column. The "Código" label is right-aligned from there,
        // and the values start 14 further on.
        const double codeX = g.edge(ColAPagar) - 14;
        c.push_back(mk::hLine(QStringLiteral("UnidadeTopo"), 0, 1, width));
        c.push_back(mk::vLine(QStringLiteral("UnidadeEsquerda"), 0, 1, 11.5, false));
        c.push_back(mk::vLine(QStringLiteral("UnidadeDireita"), width, 1, 11.5, false));
        c.push_back(small(mk::label(QStringLiteral("ppLabelUnidade"), 1, 1.6, 34, kLine, QStringLiteral("Unidade Orçamentária")), true));
        c.push_back(small(mk::label(QStringLiteral("ppLabelCodigo"), codeX, 1.6, 12, kLine, QStringLiteral("Código"), rp::HAlign::Right), true));
        const char *names[] = {"NPODER", "NORGAO", "NUNIDADE"};
        const char *codes[] = {"PODER", "ORGAO", "CODLO"};
        for (int i = 0; i < 3; ++i) {
            // Power, organ and unit lines at y 1.6, 5.0 and 8.4, inside the 11.5-high box that
            // starts at 1.
            const double y = 1.6 + i * 3.4;
            c.push_back(small(mk::dataText(QStringLiteral("ppDBTextUnidade%1").arg(i + 1), 36, y, codeX - 38, kLine, kMainPipeline,
                                           QString::fromLatin1(names[i]))));
            c.push_back(small(mk::dataText(QStringLiteral("ppDBTextCodigo%1").arg(i + 1), codeX + 14, y, 20, kLine, kMainPipeline,
                                           QString::fromLatin1(codes[i]))));
        }
        QList<HeadingCell> cells{
            // The narrow classification columns take their captions a size smaller.
            {QStringLiteral("Titulo1"), QStringLiteral("Função\nFicha"), ColFuncao, ColFuncao + 1, 0, 3, -1, 6},
            {QStringLiteral("Titulo2"), QStringLiteral("SubFun"), ColSubFun, ColSubFun + 1, 0, 3, -1, 6},
            {QStringLiteral("Titulo3"), QStringLiteral("Progr"), ColProgr, ColProgr + 1, 0, 3, -1, 6},
            {QStringLiteral("Titulo4"), QStringLiteral("Proj/\nAtiv"), ColProjAtiv, ColProjAtiv + 1, 0, 3, -1, 6},
            {QStringLiteral("Titulo5"), QStringLiteral("Natureza\nda Despesa"), ColNatureza, ColNatureza + 1, 0, 3, -1, 6},
        };
        cells << amountHeadings(QStringLiteral("Titulo"));
        // Headings start at 12.5, under the box that ends at 1 + 11.5.
        g.addHeadings(unidadeHeader, 12.5, kHeadingRows, cells, kHeadingStyle);
    }
    unidade.header = unidadeHeader;
    rp::Band unidadeFooter = mk::band(QStringLiteral("ppGroupFooterBand2"), rp::BandKind::GroupFooter, 0);
    {
        std::vector<rp::Component> left = codeAndName(g, QStringLiteral("ppDBTextUnidadeOrgao"), 1, "ORGAO", "NORGAO");
        for (rp::Component &t : codeAndName(g, QStringLiteral("ppDBTextUnidadeCodlo"), 2, "CODLO", "NUNIDADE"))
            left.push_back(t);
        // Unit totals leave out the balance (17 sums), and the band gets 2 more units of space
        // after the block.
        addTotalsBlock(unidadeFooter, g, 0, QStringLiteral("TotalUnidade"), QStringLiteral("TOTAIS DA UNIDADE"), left,
                       kGroupUnidade, sumNumber, false);
        unidadeFooter.height += 2;
    }
    unidade.footer = unidadeFooter;
    layout.groups = {orgao, unidade};

    // Summary: the amount headings again, the last row's classification at their left, the grand
    // total on three lines, then the closing block.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    {
        const double top = 2;
        // addHeadings returns the headings' bottom, where the grand total starts.
        const double y = g.addHeadings(summary, top, kHeadingRows, amountHeadings(QStringLiteral("TituloResumo")),
                                       {.pad = 0.3, .lineHeight = 2.9, .fontPt = 6.5, .wrap = false,
                                        .namePrefix = QStringLiteral("TituloResumo")});
        const char *fields[] = {"funcao", "SUBFUNCAO", "programa", "projativ", "catec"};
        // Named ppDBText28 to ppDBText32 so they do not clash with the detail cells, and set one
        // unit below the headings' top.
        for (int i = ColFuncao; i <= ColNatureza; ++i) {
            rp::Component t = g.cell(i);
            t.name = QStringLiteral("ppDBText%1").arg(28 + i);
            t.field = QString::fromLatin1(fields[i]);
            t.y = top + 1;
            summary.components.push_back(t);
        }
        // No left texts and no reset group: the grand total covers every allotment, balance
        // included.
        addTotalsBlock(summary, g, y, QStringLiteral("TotalGeral"), QStringLiteral("TOTAL GERAL"), {}, {}, sumNumber, true);
        // The closing block starts 2 below the end of the 10.6-high total row.
        addClosingBlock(summary, y + kRowHeight + 2, width,
                        ClosingSpec{.placeDate = PlaceDateForm::DateLabel, .labels = budgetLabels()});
    }
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
