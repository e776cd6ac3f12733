#include "Saude16_2005.h"
#include "annex_frame/TitleLine.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;

namespace {

// Resource source and commitment date print only up to 2005; hidden, the classification's
// column runs on to the account's.
constexpr int kSourceColumn = 4, kDateColumn = 5;
const QString kHeadingPrefix = QStringLiteral("ppLabelTitulo");

} // namespace

Saude16_2005::Saude16_2005(const AnnexContext &context)
    : Annex(context, {.caption = QStringLiteral("TCE-CV - IN-14 Anexo 16 (Anual)")}, layout())
{
}

QString Saude16_2005::procedureStatement()
{
    // The typed group and code are bound, never spliced.
    return QStringLiteral("SELECT * FROM SPX_CV_IN14_TC16(:VINGRUPO, :VINCODIGO) "
                          "ORDER BY OUT_FORNECEDOR, OUT_EMPENHO, "
                          "CASE WHEN COALESCE(OUT_CONTA, '') = '' THEN 1 ELSE 0 END, OUT_CONTA");
}

void Saude16_2005::compute()
{
    const bool older = facts().fiscalYear.toInt() <= 2005;
    for (const int column : {kSourceColumn, kDateColumn}) {
        relatorio.setVisible(kHeadingPrefix + QString::number(column + 1), older);
        relatorio.setVisible(kHeadingPrefix + QStringLiteral("Vertical") + QString::number(column), older);
        relatorio.setVisible(QStringLiteral("LinhaDetalhe") + QString::number(column), older);
    }
    relatorio.setVisible(QStringLiteral("OUT_FONTERECURSO"), older);
    relatorio.setVisible(QStringLiteral("OUT_DATA"), older);

    QREMPENHOS.close();
    QREMPENHOS.setCommandText(procedureStatement());
    QREMPENHOS.clearParams();
    QREMPENHOS.setParam(QStringLiteral("VINGRUPO"), context().vinGrupo.trimmed());
    QREMPENHOS.setParam(QStringLiteral("VINCODIGO"), context().vinCodigo.trimmed());
    QREMPENHOS.open();
}

rp::ReportLayout Saude16_2005::layout()
{
    auto l = annexLayout(QStringLiteral("TCE_CV_S16"), rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    Column supplier = textColumn(QStringLiteral("OUT_FORNECEDOR"), 0, QStringLiteral("Fornecedor"));
    supplier.wrap = true;
    Column source = textColumn(QStringLiteral("OUT_FONTERECURSO"), 40, QStringLiteral("Fonte\nRecurso"));
    source.wrap = true;
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("OUT_PROCESSO"), 24, QStringLiteral("Nº  Processo")),
                                          supplier,
                                          textColumn(QStringLiteral("OUT_EMPENHO"), 28, QStringLiteral("Empenho")),
                                          textColumn(QStringLiteral("OUT_FUNCIONAL"), 36, QStringLiteral("Funcional\nProgramatica")),
                                          source,
                                          textColumn(QStringLiteral("OUT_DATA"), 20, QStringLiteral("Data"), rp::HAlign::Center),
                                          textColumn(QStringLiteral("OUT_CONTA"), 22, QStringLiteral("Conta\nCorrente")),
                                          amountColumn(QStringLiteral("OUT_VLINSCRITO"), 30, QStringLiteral("Valor Inscr.\nR$"))});
    addListBands(l, grid,
                 {.header = {.annexLabel = QStringLiteral("ANEXO XVI"),
                             .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
                             .subtitle = QStringLiteral("COM RECURSOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE"),
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS")},
                  .headings = {.namePrefix = kHeadingPrefix},
                  .totals = {.captionName = QStringLiteral("ppLabelTotal"), .caption = QStringLiteral("TOTAL INSCRITO"),
                             .captionTo = 7, .cells = {{.column = 7, .name = QStringLiteral("TotalVLINSCRITO")}}}});
    addTitleLine(*l.pageHeader, bodyWidth(l),
                 QStringLiteral("EXCLUINDO CONVÊNIOS,PAB,MAC/AIH,SIA/SUS E OUTROS RECURSOS VINCULADOS "
                                "(Art. 22, inciso II, alínea \"c\" e 23 da IN. 017/TCEC - 05)"));
    return l;
}

} // namespace tcecv::annexes
