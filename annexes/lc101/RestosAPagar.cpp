/*
 * Builds annexes 10A and 10B, the commitments left unpaid at year end, from one class chosen by
 * Mode. compute() calls SPX_CV_IN13_TC10 with MODO 'A' or 'B' and the typed vínculo texts. It then
 * orders the rows by unit, creditor and commitment through a client-side index. layout(mode)
 * shares one grid between both annexes. Mode A adds three bank columns under a spanning heading
 * and a note in the summary. Every report groups its rows by OUT_UNIDADE.
 */
#include "RestosAPagar.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

namespace {

// Name of the single report group, whose breaks follow OUT_UNIDADE.
const QString kGroup = QStringLiteral("ppGroup1");

// Mode drives every difference between the two annexes: caption, procedure mode, columns,
// headings, totals caption and note.
bool processed(RestosAPagar::Mode mode) { return mode == RestosAPagar::Mode::Processados; }

} // namespace

RestosAPagar::RestosAPagar(const AnnexContext &context, Mode mode)
    : Annex(context,
            {.caption = processed(mode) ? QStringLiteral("TCE-CV - Anexo 10A (Anual)") : QStringLiteral("TCE-CV - Anexo 10B (Anual)"),
             .showsGroupName = true,
             // Sorted here, not by the server: the sort is stable, so the parts of one commitment
             // split over bank accounts keep the procedure's account order.
             .sortFields = QStringLiteral("OUT_UNIDADE;OUT_FORNECEDOR;OUT_EMPENHO")},
            layout(mode)),
      m_mode(mode)
{
    // Ten output fields are declared in both modes. The bank fields OUT_BANCO, OUT_AGENCIA and
    // OUT_CONTA are printed only by annex 10A.
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_CNPJ"), 18));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_FORNECEDOR"), 50));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_PROCESSO"), 20));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_EMPENHO"), 20));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_FONTERECURSO"), 40));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_UNIDADE"), 60));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_VLINSCRITO")));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_BANCO"), 3));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_AGENCIA"), 6));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_CONTA"), 12));
}

QString RestosAPagar::procedureCall()
{
    return QStringLiteral("SELECT * FROM SPX_CV_IN13_TC10(:MODO, :VINGRUPO, :VINCODIGO)");
}

// The dataset is closed, then given new text and parameters, then reopened, so each run reflects
// the current typed texts.
void RestosAPagar::compute()
{
    QREMPENHOS.close();
    QREMPENHOS.setCommandText(procedureCall());
    QREMPENHOS.clearParams();
    // The typed texts as they stand: the procedure matches them exactly.
    QREMPENHOS.setParam(QStringLiteral("MODO"), processed(m_mode) ? QStringLiteral("A") : QStringLiteral("B"));
    QREMPENHOS.setParam(QStringLiteral("VINGRUPO"), context().vinGrupo);
    QREMPENHOS.setParam(QStringLiteral("VINCODIGO"), context().vinCodigo);
    // The sort comes from the index, not from the procedure:
    // "OUT_UNIDADE;OUT_FORNECEDOR;OUT_EMPENHO" orders by unit first, which the OUT_UNIDADE group
    // breaks need.
    QREMPENHOS.clearIndexDefs();
    QREMPENHOS.addIndexDef(QStringLiteral("INDICE"), traits().sortFields);
    QREMPENHOS.setIndexName(QStringLiteral("INDICE"));
    QREMPENHOS.open();
}

rp::ReportLayout RestosAPagar::layout(Mode mode)
{
    // In mode A the source column narrows from 62 to 48, and the three bank columns of widths 13,
    // 15 and 25 are appended as grid columns 6 to 8.
    const bool a = processed(mode);
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    auto column = [](const char *name, const char *field, double w, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), w, {}, align);
        c.field = QString::fromLatin1(field);
        return c;
    };
    Column fornecedor = column("ppDBText2", "OUT_FORNECEDOR", 0);
    fornecedor.wrap = true;
    Column fonte = column("ppDBText5", "OUT_FONTERECURSO", a ? 48 : 62);
    fonte.wrap = true;
    Column valor = amountColumn(QStringLiteral("ppDBText6"), 28);
    valor.field = QStringLiteral("OUT_VLINSCRITO");
    QList<Column> columns{column("ppDBText1", "OUT_CNPJ", 34, rp::HAlign::Center), fornecedor,
                          column("ppDBText3", "OUT_PROCESSO", 24, rp::HAlign::Right),
                          column("ppDBText4", "OUT_EMPENHO", 26, rp::HAlign::Right), fonte, valor};
    if (a)
        columns << column("ppDBText7", "OUT_BANCO", 13, rp::HAlign::Center)
                << column("ppDBText8", "OUT_AGENCIA", 15, rp::HAlign::Center)
                << column("ppDBText9", "OUT_CONTA", 25, rp::HAlign::Center);
    const ColumnTable grid(width, columns, {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    HeaderSpec spec{a ? QStringLiteral("ANEXO 10A") : QStringLiteral("ANEXO 10B"),
                    a ? QStringLiteral("RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS EM 31/12")
                      : QStringLiteral("RELAÇÃO DOS RESTOS A PAGAR NÃO PROCESSADOS EM 31/12")};
    spec.section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS");
    // The headings start 1 below the bottom of the common header.
    const double top = addCommonHeader(header, width, spec) + 1;
    // The trailing 2 makes each of these cells span both heading rows. In mode B the second row is
    // left with no cells of its own.
    QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("C.N.P.J./C.P.F."), 0, 1, 0, 2},
        {QStringLiteral("Titulo2"), QStringLiteral("Fornecedor"), 1, 2, 0, 2},
        {QStringLiteral("Titulo3"), QStringLiteral("Processo"), 2, 3, 0, 2},
        {QStringLiteral("Titulo4"), QStringLiteral("Empenho"), 3, 4, 0, 2},
        {QStringLiteral("Titulo5"), QStringLiteral("Fonte\nRecurso"), 4, 5, 0, 2},
        {QStringLiteral("Titulo6"), a ? QStringLiteral("Valor Processado\nR$") : QStringLiteral("Valor Não Processado\nR$"), 5, 6,
         0, 2},
    };
    // In mode A, TituloVinculacao spans columns 6 to 9 in row 0, and Banco, Agência and Conta
    // Corrente each take one of those columns in row 1.
    if (a)
        headings << HeadingCell{QStringLiteral("TituloVinculacao"), QStringLiteral("Vinculação Financeira de Recursos"), 6, 9, 0}
                 << HeadingCell{QStringLiteral("Titulo7"), QStringLiteral("Banco"), 6, 7, 1}
                 << HeadingCell{QStringLiteral("Titulo8"), QStringLiteral("Agência"), 7, 8, 1}
                 << HeadingCell{QStringLiteral("Titulo9"), QStringLiteral("Conta Corrente"), 8, 9, 1};
    // Two heading rows of 4.5 each; this is the only place the header band gets its column titles.
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {.lineHeight = 3.4, .fontPt = 7.5});
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    grid.addDetail(detail);
    layout.detail = detail;

    // The unit in bold over the whole width, once per unit: a page that continues it shows none.
    rp::Group group;
    group.name = kGroup;
    group.breakField = QStringLiteral("OUT_UNIDADE");
    // The unit header is not repeated when a unit runs onto a new page.
    group.reprintHeaderOnNewPage = false;
    rp::Band groupHeader = mk::band(QStringLiteral("ppGroupHeaderBand1"), rp::BandKind::GroupHeader, 5);
    // The unit text starts 1 inside the grid's left edge and is 2 narrower than the page width.
    rp::Component unidade = mk::dataText(QStringLiteral("ppDBText10"), grid.edge(0) + 1, 0.8, width - 2, 3.6, kMainPipeline,
                                         QStringLiteral("OUT_UNIDADE"));
    unidade.font.bold = true;
    unidade.font.sizePt = 7.5;
    groupHeader.components.push_back(unidade);
    groupHeader.components.push_back(mk::hLine(QStringLiteral("LinhaUnidade"), 0, 0, width));
    // Vertical rules at the grid's outer edges only: edge(0) and edge(size()).
    addGridRules(groupHeader, {grid.edge(0), grid.edge(grid.size())}, QStringLiteral("LinhaGrupo"));
    group.header = groupHeader;
    group.footer = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 0);
    layout.groups.push_back(group);

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // The caption spans columns 0 to 5, right-aligned, and the single total under column 5 sums
    // OUT_VLINSCRITO. addTotals returns the y coordinate the closing parts continue from.
    double y = grid.addTotals(summary, {.caption = a ? QStringLiteral("TOTAL PROCESSADO INSCRITO")
                                                      : QStringLiteral("TOTAL NÃO PROCESSADO INSCRITO"),
                                        .captionFrom = 0, .captionTo = 5, .captionAlign = rp::HAlign::Right,
                                        .cells = {{5, QStringLiteral("ppDBCalc1")}}, .height = 5, .top = 0.7,
                                        .textHeight = 3.6, .columnFonts = true});
    // The closing block is split in two: this first call leaves out the observation. In mode A the
    // note is placed after it, and the second call leaves out the signatures.
    y = addClosingBlock(summary, y, width, ClosingSpec{.observation = false});
    if (a) {
        // A gap of 3, then the 4-high note. y then advances past it, so the second closing block
        // starts below the note.
        y += 3;
        rp::Component nota = mk::label(QStringLiteral("ppLabelNota"), 0, y, width, 4,
                                       QStringLiteral("Obs. As colunas referentes a Vinculação Financeira de Recursos, somente "
                                                      "deverão ser preenchidas no último exercício de mandato do titular do poder."));
        nota.font.sizePt = 7.5;
        summary.components.push_back(nota);
        y += 4;
    }
    addClosingBlock(summary, y, width, ClosingSpec{.signatures = false});
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
