#include "SaudeRestosPagos.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/TitleLine.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;
using tcecv::dataset::FieldDef;
using tcecv::dataset::FieldType;

namespace {

// The resource-source column (heading, cell and the rule between it and the classification)
// prints only up to 2005.
constexpr int kSourceColumn = 4;
const QString kHeadingPrefix = QStringLiteral("ppLabelTitulo");
const QString kSourceCell = QStringLiteral("recur");

} // namespace

SaudeRestosPagos::SaudeRestosPagos(const AnnexContext &context, const Kind &kind)
    : Annex(context,
            {.caption = kind.caption, .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout(kind)),
      m_accountType(kind.accountType)
{
    lookconta.setConnection(context.connection);
    QREMPENHOS.addField(FieldDef::lookup(QStringLiteral("recur"), FieldType::String, QStringLiteral("CONTA"), &lookconta,
                                         QStringLiteral("CONTA"), QStringLiteral("RECUR"), 20));
    relatorio.hooks().onGetText(QStringLiteral("ppDBText1"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText1GetText(ctx, text); });
}

QString SaudeRestosPagos::statement(const QString &accountType)
{
    // "The first cheque of the order" is the one with the lowest number: without an order the
    // engine may return any of them. Qualified, as CONTA is a column of more than one table here.
    const QString firstAccount = QStringLiteral(
        "(select first 1 cheqord.conta from cheqord where cheqord.ordpg=A.ordpg order by cheqord.cheqn, cheqord.conta)");
    return QStringLiteral("select A.nempg,A.numsub,despes.PROC AS PROCESSO,A.dtpag,\n")
           + firstAccount + QStringLiteral(" as conta,\n"
                                           "A.vapag,DESPES.VADEM, A.ordpg\n"
                                           ",desfor.nome,despes.proc as processo,despes.catec,despes.cfpro_ant as cfpro\n"
                                           "from despes\n"
                                           "inner join desfor on desfor.codif=despes.codif\n"
                                           "inner join desdis on desdis.ficha=despes.ficha\n"
                                           "inner join viewvapag_ORDPG(:INICIO,:FIM) A on A.pkemp=despes.pkemp\n"
                                           "where  Desdis.balco like '3211%' and despes.tipo in ('SD')\n"
                                           "and ")
           + firstAccount + QStringLiteral("\nin (select descon.conta from descon where descon.tipo='%1')").arg(accountType);
}

void SaudeRestosPagos::compute()
{
    const bool source = facts().fiscalYear.toInt() <= 2005;
    relatorio.setVisible(kHeadingPrefix + QString::number(kSourceColumn + 1), source);
    relatorio.setVisible(kHeadingPrefix + QStringLiteral("Vertical") + QString::number(kSourceColumn), source);
    relatorio.setVisible(QStringLiteral("LinhaDetalhe") + QString::number(kSourceColumn), source);
    relatorio.setVisible(kSourceCell, source);
    lookconta.close();
    lookconta.setCommandText(QStringLiteral("select * from descon"));
    lookconta.open();
    Annex::compute();
}

void SaudeRestosPagos::finished() noexcept
{
    lookconta.close();
}

void SaudeRestosPagos::ppDBText1GetText(rp::HookContext &context, QString &text) const
{
    const QVariant numsub = context.value(kMainPipeline, QStringLiteral("NUMSUB"));
    text = context.value(kMainPipeline, QStringLiteral("NEMPG")).toString();
    if (numsub.toInt() != 0)
        text += QLatin1Char('/') + numsub.toString();
}

rp::ReportLayout SaudeRestosPagos::layout(const Kind &kind)
{
    auto l = annexLayout(kind.templateName, rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    Column empenho = textColumn(QStringLiteral("ppDBText1"), 20, QStringLiteral("Empenho"), rp::HAlign::Center);
    empenho.field = QStringLiteral("NEMPG");
    Column source = textColumn(kSourceCell, 34, QStringLiteral("Fonte\nRecurso"));
    Column supplier = textColumn(QStringLiteral("NOME"), 0, QStringLiteral("Fornecedor"));
    supplier.wrap = true;
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("PROCESSO"), 22, QStringLiteral("Nº  Processo")),
                                          supplier,
                                          empenho,
                                          textColumn(QStringLiteral("CFPRO"), 36, QStringLiteral("Funcional\nProgramatica")),
                                          source,
                                          textColumn(QStringLiteral("DTPAG"), 20, QStringLiteral("Data"), rp::HAlign::Center),
                                          textColumn(QStringLiteral("CONTA"), 22, QStringLiteral("Conta Corrente")),
                                          amountColumn(QStringLiteral("VADEM"), 28, QStringLiteral("Valor Inscr.\nR$")),
                                          amountColumn(QStringLiteral("VAPAG"), 28, QStringLiteral("Valor Pago\nR$"))});
    addListBands(l, grid,
                 {.header = {.annexLabel = kind.annexLabel,
                             .title = kind.title,
                             .subtitle = kind.subtitle,
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS")},
                  .headings = {.namePrefix = kHeadingPrefix},
                  .totals = {.captionName = QStringLiteral("ppLabelTotal"), .caption = QStringLiteral("TOTAL PAGO"),
                             .captionTo = 8, .cells = {{.column = 8, .name = QStringLiteral("TotalVAPAG")}}}});
    addTitleLine(*l.pageHeader, bodyWidth(l), kind.third);
    return l;
}

} // namespace tcecv::annexes
