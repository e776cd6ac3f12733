/*
 * Builds annex TC-06, the monthly list of contracts and tenders. `statement` selects the month's
 * expense rows from despes, joined to their allotment in DESDIS and their supplier in desfor,
 * already ordered by date and process number. `qrLicitacoesCalcFields` derives the two-letter
 * modality code in TIPO from the row's modality text. `layout` prints one grid line per row with
 * the object as a wrapping memo, and ends with the modality legend and the closing block instead
 * of a total.
 */
#include "Anexo06.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/ReserveFragment.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetState;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

namespace {

// In the order they are tried: a modality naming two of them takes the first.
const struct {
    // key is looked for inside the upper-cased modality text, code goes into TIPO, and legend is
    // printed in the summary in this same order.
    const char *key, *code, *legend;
} kModalities[] = {
    {"CONVI", "CV", "(CV) - Convite"},
    {"TOMA", "TP", "(TP) - Tomada de Preços"},
    {"CONCOR", "CC", "(CC) - Concorrência"},
    {"DISPENSA", "DL", "(DL) - Dispensa de Licitação(*)"},
    {"INEXI", "IL", "(IL) - Inexigibilidade de Licitação"},
};

} // namespace

Anexo06::Anexo06(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 6"), .dataset = QStringLiteral("qrLicitacoes"),
             .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
             // The rows print by day, then process number; the statement sends them so.
             .sortFields = QStringLiteral("DATAE;NUMPRO"), .streamsRows = true},
            layout())
{
    qrLicitacoes.addField(FieldDef::string(QStringLiteral("NUMPRO"), 12));
    qrLicitacoes.addField(FieldDef::string(QStringLiteral("MODLIC"), 40));
    qrLicitacoes.addField(FieldDef::string(QStringLiteral("NUMLIC"), 7));
    qrLicitacoes.addField(FieldDef::timestamp(QStringLiteral("DATAE")));
    qrLicitacoes.addField(FieldDef::memo(QStringLiteral("DISCR")));
    qrLicitacoes.addField(FieldDef::currency(QStringLiteral("VALOR")));
    // Filled only by the calc handler, never by the query.
    qrLicitacoes.addField(FieldDef::string(QStringLiteral("TIPO"), 2).internalCalc());
    qrLicitacoes.addField(FieldDef::integer(QStringLiteral("CODIF")));
    qrLicitacoes.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    qrLicitacoes.addField(FieldDef::string(QStringLiteral("CONTRATO"), 7));
    qrLicitacoes.setOnCalcFields([this](ClientDataset &ds) { qrLicitacoesCalcFields(ds); });
    qrLicitacoes.setCalcReadsOnlyTheRow(true); // the modality's code comes from the row's text
}

// Returns the code of the first key found anywhere in the upper-cased text. For example, "Tomada
// de Preços" becomes "TOMADA DE PREÇOS", which contains "TOMA", so the result is "TP". Text that
// contains no key gives an empty code.
QString Anexo06::modalityCode(const QString &modality)
{
    const QString upper = modality.toUpper();
    for (const auto &m : kModalities)
        if (upper.contains(QLatin1String(m.key)))
            return QString::fromLatin1(m.code);
    return {};
}

void Anexo06::qrLicitacoesCalcFields(ClientDataset &dataset) const
{
    // Computed once per fetched row, not on every read of the row.
    if (dataset.state() != DatasetState::InternalCalc)
        return;
    // MODLIC is the query's licit column, so the code follows whatever wording the expense row
    // carries.
    dataset.fieldByName(QStringLiteral("TIPO")).setAsString(modalityCode(dataset.fieldByName(QStringLiteral("MODLIC")).asString()));
}

// filterSql and reserve are pasted verbatim between "VADEM>0 " and " AND UPPER(LICIT)…", so each
// must be empty or a condition that starts with AND. Only the month is compared, not the year, and
// the order by matches the form's sort fields DATAE;NUMPRO, as the streaming form needs.
QString Anexo06::statement(int month, const QString &filterSql, const QString &reserve)
{
    return QStringLiteral("select despes.proc as numpro,DESPES.CODIF,DESFOR.Nome, despes.licit modlic, despes.numlic, "
                          "despes.datae,despes.contrato, despes.produ  discr, despes.vadem valor from despes INNER JOIN "
                          "DESDIS ON DESDIS.FICHA=DESPES.FICHA inner join desfor on desfor.codif=despes.codif where "
                          "DESDIS.EXTRA='N' AND VADEM>0 ")
           + filterSql + reserve + QStringLiteral(" AND UPPER(LICIT)<>'DISPENSA' AND ")
           + QStringLiteral("LICIT IS NOT NULL AND extract(month from DESPES.datae)= ") + QString::number(month)
           + QStringLiteral(" order by despes.datae, despes.proc");
}

QString Anexo06::statement() const
{
    // Takes the run's month, its filter on the DESPES table and the unqualified reserve fragment
    // for the run's reserveEnters setting.
    return statement(month(), RETORNA_FILTRO(QStringLiteral("DESPES")).sql,
                     reserveFragment(context().reserveEnters, ReserveForm::Unqualified));
}

rp::ReportLayout Anexo06::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::BandsOnly);
    const double width = bodyWidth(layout);
    // Builds a left-aligned text column by default and binds it to a field of the main dataset.
    auto column = [](const char *name, const char *field, double w, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), w, {}, align);
        c.field = QString::fromLatin1(field);
        return c;
    };
    Column data = column("ppDBText4", "DATAE", 17, rp::HAlign::Center);
    data.format = QStringLiteral("dd/mm/yyyy");
    // The "Data Original" column shows the same DATAE value as the tender date, in the same
    // format.
    Column original = column("ppDBText6", "DATAE", 17, rp::HAlign::Center);
    original.format = data.format;
    Column nome = column("ppDBText7", "NOME", 48);
    nome.wrap = true;
    Column valor = amountColumn(QStringLiteral("ppDBText8"), 28);
    valor.field = QStringLiteral("VALOR");
    // The object is a memo added below; "Data do Aditivo" has no source and stays empty.
    const ColumnTable grid(width,
                           {column("ppDBText1", "NUMPRO", 24), column("ppDBText2", "TIPO", 18, rp::HAlign::Center),
                            column("ppDBText3", "NUMLIC", 16, rp::HAlign::Center), data,
                            column("ppDBText5", "CONTRATO", 16, rp::HAlign::Center), original, textColumn({}, 17), nome,
                            textColumn({}, 0), valor},
                           {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    // The headings start 1 below the bottom of the common header.
    const double top = addCommonHeader(header, width,
                                       {QStringLiteral("ANEXO TC-06"),
                                        QStringLiteral("ROL DE CONTRATOS, LICITAÇÕES, JUSTIFICATIVAS DE DISPENSAS OU INEXIGIBILIDADE")})
                       + 1;
    // The third and fourth numbers are the start and end column indexes in the grid above, and the
    // fifth is the heading row. The cells that end in 2 have no sub-heading, while LICITAÇÃO
    // (columns 1 to 4) and CONTRATO (columns 4 to 7) sit over three sub-headings each in row 1.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("PROCESSO No."), 0, 1, 0, 2},
        {QStringLiteral("TituloLicitacao"), QStringLiteral("LICITAÇÃO"), 1, 4, 0},
        {QStringLiteral("Titulo2"), QStringLiteral("Modalidade"), 1, 2, 1},
        {QStringLiteral("Titulo3"), QStringLiteral("Numero"), 2, 3, 1},
        {QStringLiteral("Titulo4"), QStringLiteral("Data"), 3, 4, 1},
        {QStringLiteral("TituloContrato"), QStringLiteral("CONTRATO"), 4, 7, 0},
        {QStringLiteral("Titulo5"), QStringLiteral("Numero"), 4, 5, 1},
        {QStringLiteral("Titulo6"), QStringLiteral("Data \nOriginal"), 5, 6, 1},
        {QStringLiteral("Titulo7"), QStringLiteral("Data do\nAditivo"), 6, 7, 1},
        {QStringLiteral("Titulo8"), QStringLiteral("ADJUDICATÁRIO"), 7, 8, 0, 2},
        {QStringLiteral("Titulo9"), QStringLiteral("O B J E T O"), 8, 9, 0, 2},
        {QStringLiteral("Titulo10"), QStringLiteral("Valor\nAdjudicado ou\nContratado"), 9, 10, 0, 2},
    };
    // The two heading rows are 4.5 and 8 high.
    grid.addHeadings(header, top, {4.5, 8}, headings, {.lineHeight = 3.4, .fontPt = 7.5});
    layout.pageHeader = header;

    // The object memo stretches the line; the grid's rules follow it.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    // The memo sits inside grid column 8, the "O B J E T O" column, with a margin of 1 on each
    // side. If the edges were at 150 and 190, it would start at 151 and be 38 wide.
    rp::Component objeto = mk::memo(QStringLiteral("ppDBMemo1"), grid.edge(8) + 1, 0.6, grid.edge(9) - grid.edge(8) - 2, 3.6,
                                    kMainPipeline, QStringLiteral("DISCR"));
    objeto.font.sizePt = 7.5;
    detail.components.push_back(objeto);
    // The memo goes into the band before the grid adds its cells and rules.
    grid.addDetail(detail);
    layout.detail = detail;

    // No total: the modality legend, then place, date, signatures and the observation.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    auto &s = summary.components;
    // The legend lines fall at y 6, 9.8, 13.6, 17.4 and 21.2, which leaves y at 25. The note then
    // prints at 25.5 and the closing block starts at 30.
    double y = 2;
    rp::Component obs = mk::label(QStringLiteral("ppLabelModalidade"), 0, y, 60, 3.6, QStringLiteral("OBS: MODALIDADE"));
    obs.font.bold = true;
    s.push_back(obs);
    y += 4;
    int n = 0;
    for (const auto &m : kModalities) {
        // Names the labels ppLabelLegenda1 to ppLabelLegenda5, in table order.
        s.push_back(mk::label(QStringLiteral("ppLabelLegenda%1").arg(++n), 4, y, 90, 3.6, QString::fromUtf8(m.legend)));
        y += 3.8;
    }
    s.push_back(mk::label(QStringLiteral("ppLabelNota"), 0, y + 0.5, width, 3.6,
                          QStringLiteral("* Exceto as que decorrem do disposto, no art. 24, I e II da Lei Federal No. 8.666/93.")));
    y += 5;
    addClosingBlock(summary, y, width, PlaceDateForm::DateLabel);
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
