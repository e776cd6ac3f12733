/*
 * Lists the year's works commitments that are not incorporable into the entity's property and
 * prints them as annex 25. compute() builds a query from statement() and binds only the vínculo
 * texts the user typed. It sorts the result through a client-side index on NEMPG and then opens
 * it. While records are fetched, QREMPENHOSCalcFields runs splitObject on each PRODU text to fill
 * DESCRICAO and LOCALIZACAO. layout() prints those fields with CFPRO and VALOR in a four-column
 * grid, with a total under VALOR.
 */
#include "Anexo25.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetState;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo25::Anexo25(const AnnexContext &context)
    : Annex(context, {.caption = QStringLiteral("TCE-CV - Anexo 25 (Anual)"), .showsGroupName = true,
                      // The statement has no ORDER BY: the works print by commitment number.
                      .sortFields = QStringLiteral("NEMPG")},
            layout())
{
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("NEMPG")).withRequired());
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("CFPRO"), 21));
    QREMPENHOS.addField(FieldDef::memo(QStringLiteral("PRODU")));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("VALOR")));
    // DESCRICAO and LOCALIZACAO are not read from the server: the calc hook fills them per record,
    // and their width of 200 matches the left(200) cut applied there.
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("DESCRICAO"), 200).internalCalc());
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("LOCALIZACAO"), 200).internalCalc());
    // The hook is tied to this instance, so every record the dataset calculates passes through
    // QREMPENHOSCalcFields.
    QREMPENHOS.setOnCalcFields([this](ClientDataset &ds) { QREMPENHOSCalcFields(ds); });
}

// VALOR is the amount committed minus the amount annulled, and only rows where that net is
// positive are kept. Because the WHERE clause tests B.CATEC, only commitments whose FICHA has a
// DESDIS row are returned. For example, 1000.00 committed with 1000.00 annulled gives 0 and the
// row is dropped.
QString Anexo25::statement(bool group, bool code)
{
    // A commitment never marked either way (INCORPA null) is not incorporable: it is listed.
    QString sql = QStringLiteral("SELECT A.NEMPG, B.CFPRO, A.PRODU, (A.VADEM - A.ANULA) AS VALOR FROM DESPES A LEFT JOIN DESDIS B "
                                 "ON (B.FICHA = A.FICHA) WHERE B.CATEC = '4.4.90.51.00' AND COALESCE(A.INCORPA, '') <> 'S' AND A.TPEM IN "
                                 "('OR', 'ES', 'GL') AND (A.VADEM - A.ANULA) > 0");
    // Cast, so that a typed text longer than the column compares (unequal) instead of failing.
    if (group)
        sql += QStringLiteral(" AND A.VINGRUPO = CAST(:VINGRUPO25 AS VARCHAR(60))");
    if (code)
        sql += QStringLiteral(" AND A.VINCODIGO = CAST(:VINCODIGO25 AS VARCHAR(60))");
    return sql;
}

// Splits an object at its first "(" and first ")". For "Obra(Rua)", open is 4, so descricao is
// "Obra"; close is 8, so localizacao is mid(5, 3), which is "Rua". Text after the ")" is
// discarded.
Anexo25::WorkText Anexo25::splitObject(const QString &produ)
{
    const qsizetype open = produ.indexOf(u'(');
    // With no "(" both parts come back empty, so such a record prints with a blank description as
    // well as a blank location.
    if (open < 0)
        return {};
    WorkText text;
    text.descricao = produ.left(open);
    const qsizetype close = produ.indexOf(u')');
    // The first ")" may come before the first "(": then there is no location.
    if (close > open + 1)
        text.localizacao = produ.mid(open + 1, close - open - 1);
    return text;
}

void Anexo25::QREMPENHOSCalcFields(ClientDataset &dataset) const
{
    // The hook is also called in other dataset states; it writes only during the internal
    // calculation pass.
    if (dataset.state() != DatasetState::InternalCalc)
        return;
    const WorkText text = splitObject(dataset.fieldByName(QStringLiteral("PRODU")).asString());
    // Cut to 200 characters so the text fits the declared widths of the calc fields.
    dataset.fieldByName(QStringLiteral("DESCRICAO")).setAsString(text.descricao.left(200));
    dataset.fieldByName(QStringLiteral("LOCALIZACAO")).setAsString(text.localizacao.left(200));
}

// Each run rebuilds the query from scratch, so changing the typed texts between runs leaves no
// stale conditions or parameters.
void Anexo25::compute()
{
    // Exact matches on the typed texts, untrimmed as typed; they travel as parameters.
    const bool group = !context().vinGrupo.isEmpty();
    const bool code = !context().vinCodigo.isEmpty();
    // The dataset is closed first so that its command, parameters and index can be replaced before
    // it is reopened.
    QREMPENHOS.close();
    // Old parameters are cleared so that a text typed in an earlier run is not bound to a
    // statement that no longer names it.
    QREMPENHOS.clearParams();
    QREMPENHOS.setCommandText(statement(group, code));
    if (group)
        QREMPENHOS.setParam(QStringLiteral("VINGRUPO25"), context().vinGrupo);
    if (code)
        QREMPENHOS.setParam(QStringLiteral("VINCODIGO25"), context().vinCodigo);
    // The client-side index supplies the order the statement lacks; with sortFields "NEMPG", the
    // works print by ascending commitment number.
    QREMPENHOS.clearIndexDefs();
    QREMPENHOS.addIndexDef(QStringLiteral("INDICE"), traits().sortFields);
    QREMPENHOS.setIndexName(QStringLiteral("INDICE"));
    // Opening last runs the query with every parameter bound and the index already current.
    QREMPENHOS.open();
}

// CFPRO is centred and 42 wide. The description and location columns wrap long texts. The amount
// column is 32 wide.
rp::ReportLayout Anexo25::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape,
                                          rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    Column cfpro = textColumn(QStringLiteral("ppDBText1"), 42, {}, rp::HAlign::Center);
    cfpro.field = QStringLiteral("CFPRO");
    Column descricao = textColumn(QStringLiteral("ppDBText2"), 0);
    descricao.field = QStringLiteral("DESCRICAO");
    descricao.wrap = true;
    Column localizacao = textColumn(QStringLiteral("ppDBText3"), 80);
    localizacao.field = QStringLiteral("LOCALIZACAO");
    localizacao.wrap = true;
    Column valor = amountColumn(QStringLiteral("ppDBText4"), 32);
    valor.field = QStringLiteral("VALOR");
    const ColumnTable grid(width, {cfpro, descricao, localizacao, valor}, {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("Classificação Funcional\nProgramática"), 0, 1, 0},
        {QStringLiteral("Titulo2"), QStringLiteral("Descrição da Obra"), 1, 2, 0},
        {QStringLiteral("Titulo3"), QStringLiteral("Localização da Obra"), 2, 3, 0},
        {QStringLiteral("Titulo4"), QStringLiteral("Valor\nem R$"), 3, 4, 0},
    };
    // The single totals cell sits under grid column 3, VALOR, and the page closes with a dated
    // place-and-date block.
    addListBands(layout, grid,
                 {.header = {QStringLiteral("ANEXO 25"),
                             QStringLiteral("DEMONSTRATIVO DAS OBRAS REALIZADAS NÃO INCORPORÁVEIS AO PATRIMÔNIO")},
                  .headingGap = 1,
                  .headings = {.lineHeight = 3.4, .fontPt = 7.5},
                  .headingCells = headings,
                  .headingRows = {9},
                  .detailHeight = 4.6,
                  .totals = {.cells = {{3, QStringLiteral("ppDBCalc1")}}, .columnFonts = true},
                  .closing = {.placeDate = PlaceDateForm::Dated}});
    return layout;
}

} // namespace tcecv::annexes
