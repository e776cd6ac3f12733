/*
 * Adapts RestosPagos to health annexes XIV and XV. listKind copies the display fields of a Kind
 * into RestosPagos::Kind with the source AccountResource, and statement builds the query for one
 * account type. The constructor adds the lookup field `recur` to QREMPENHOS, which resolves each
 * row's CONTA against lookconta's CONTA and takes RECUR. compute reopens lookconta on DESCON
 * before the base compute, and finished closes it again.
 */
#include "SaudeRestosPagos.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;
using tcecv::dataset::FieldDef;
using tcecv::dataset::FieldType;

namespace {

// accountType is not copied: it only shapes the statement, which the constructor passes
// separately.
RestosPagos::Kind listKind(const SaudeRestosPagos::Kind &kind)
{
    return {.caption = kind.caption,
            .templateName = kind.templateName,
            .annexLabel = kind.annexLabel,
            .title = kind.title,
            .subtitle = kind.subtitle,
            .third = kind.third,
            .source = RestosPagos::Source::AccountResource};
}

} // namespace

SaudeRestosPagos::SaudeRestosPagos(const AnnexContext &context, const Kind &kind)
    : RestosPagos(context, listKind(kind), statement(kind.accountType))
{
    lookconta.setConnection(context.connection);
    QREMPENHOS.addField(FieldDef::lookup(QStringLiteral("recur"), FieldType::String, QStringLiteral("CONTA"), &lookconta,
                                         QStringLiteral("CONTA"), QStringLiteral("RECUR"), 20));
}

QString SaudeRestosPagos::statement(const QString &accountType)
{
    // The first cheque account appears twice, once as the selected column `conta` and once in the
    // filter. Rows are kept only for commitments of type SD with BALCO starting 3211 whose first
    // cheque account has DESCON.TIPO equal to accountType.
    return QStringLiteral("select A.nempg,A.numsub,despes.PROC AS PROCESSO,A.dtpag,\n")
           + firstChequeAccount() + QStringLiteral(" as conta,\n"
                                                   "A.vapag,DESPES.VADEM, A.ordpg\n"
                                                   ",desfor.nome,despes.proc as processo,despes.catec,despes.cfpro_ant as cfpro\n"
                                                   "from despes\n"
                                                   "inner join desfor on desfor.codif=despes.codif\n"
                                                   "inner join desdis on desdis.ficha=despes.ficha\n"
                                                   "inner join viewvapag_ORDPG(:INICIO,:FIM) A on A.pkemp=despes.pkemp\n"
                                                   "where  Desdis.balco like '3211%' and despes.tipo in ('SD')\n"
                                                   "and ")
           + firstChequeAccount() + QStringLiteral("\nin (select descon.conta from descon where descon.tipo='%1')").arg(accountType);
}

rp::ReportLayout SaudeRestosPagos::layout(const Kind &kind)
{
    return RestosPagos::layout(listKind(kind));
}

void SaudeRestosPagos::compute()
{
    // The dataset is closed before its text is set and reopened before RestosPagos::compute, so
    // the lookup has DESCON's rows when the main query opens.
    lookconta.close();
    lookconta.setCommandText(QStringLiteral("select * from descon"));
    lookconta.open();
    RestosPagos::compute();
}

void SaudeRestosPagos::finished() noexcept
{
    // Runs after each report, successful or not, and must not throw, so it only closes the lookup
    // rows.
    lookconta.close();
}

} // namespace tcecv::annexes
