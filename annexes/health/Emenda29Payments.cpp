/*
 * Shared base for the Emenda 29 lists of payments, built from a caption, a condition on the items
 * and a ready layout. The constructor gives the framework the common Emenda 29 traits with the
 * dataset named qrEmpenhos. It declares the statement's fields with fixed types and hooks the
 * commitment-number text. The framework takes its SQL from statement(), which joins the stored
 * condition to a fixed select. layout builds a nine-column grid and passes it to
 * emenda29::addBands with the commitment columns starting at index 2.
 */
#include "Emenda29Payments.h"
#include "Emenda29Report.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Emenda29Payments::Emenda29Payments(const AnnexContext &context, const QString &caption, QString itemCondition,
                                   rp::ReportLayout layout)
    : Annex(context, [&] {
          // The lambda runs inside the initializer list, so the adjusted traits exist before the
          // Annex base is constructed with them.
          AnnexTraits t = emenda29::traits(caption);
          t.dataset = QStringLiteral("qrEmpenhos");
          return t;
      }(), std::move(layout)),
      m_itemCondition(std::move(itemCondition))
{
    // The statement's columns, the amount as exact money.
    for (const char *name : {"DIA", "NEMPG", "NUMSUB", "ORDPG"})
        qrEmpenhos.addField(FieldDef::integer(QString::fromLatin1(name)));
    // Date columns are declared as dates, and the codes and numbers as integers, so they print and
    // sort as their types rather than as text.
    for (const char *name : {"DTPAG", "VENCI", "DATAE"})
        qrEmpenhos.addField(FieldDef::date(QString::fromLatin1(name)));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("CONTA"), 12));
    qrEmpenhos.addField(FieldDef::currency(QStringLiteral("VAPAG")));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("PROCESSO"), 12));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("CATEC"), 12));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("PROJATIV"), 4));
    // The hook is matched by component name, so it stays tied to the ppDBText8 column built in
    // layout.
    relatorio.hooks().onGetText(QStringLiteral("ppDBText8"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText8GetText(ctx, text); });
}

QString Emenda29Payments::statement() const
{
    return statement(m_itemCondition);
}

// itemCondition is inserted unchanged right after where, so it must be a complete condition over
// the joined tables. The sort 1,2,3,9 is day, commitment, sub-commitment, then order.
QString Emenda29Payments::statement(const QString &itemCondition)
{
    // The account is the order's first by number, so a reprint shows the same one; payments of
    // one day and commitment keep the order of their sub-commitments.
    return QStringLiteral("select extract(day from A.dtpag) as Dia,A.nempg,A.numsub,A.dtpag,\n"
                          "(select first 1 conta from cheqord where cheqord.ordpg=A.ordpg order by cheqord.conta) as conta,"
                          "DESPES.VENCI,DESPES.DATAE,\n"
                          "A.vapag, A.ordpg\n"
                          ",desfor.nome,despes.proc as processo,despes.catec,desdis.projativ\n"
                          "from despes\n"
                          "inner join desfor on desfor.codif=despes.codif\n"
                          "inner join desdis on desdis.ficha=despes.ficha\n"
                          "inner join viewvapag_ORDPG(:INICIO,:FIM) A on A.pkemp=despes.pkemp\n"
                          "where  ")
           + itemCondition + QStringLiteral("\norder by 1,2,3,9");
}

void Emenda29Payments::ppDBText8GetText(rp::HookContext &context, QString &text) const
{
    const QString nempg = context.value(kMainPipeline, QStringLiteral("NEMPG")).toString();
    const QVariant numsub = context.value(kMainPipeline, QStringLiteral("NUMSUB"));
    // A commitment 154 with sub-commitment 2 prints as 154/2. A NUMSUB of 0, or one toInt reads as
    // 0, prints just 154.
    text = numsub.toInt() != 0 ? nempg + QLatin1Char('/') + numsub.toString() : nempg;
}

rp::ReportLayout Emenda29Payments::layout(const QString &title, rp::NoDataBehaviour noData)
{
    rp::ReportLayout l = emenda29::listLayout(QStringLiteral("relatorio"), noData);
    auto column = [](const char *name, const char *field, double width, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), width, {}, align);
        c.field = QString::fromLatin1(field);
        c.fontPt = emenda29::kCellPt;
        return c;
    };
    Column ordem = column("ppDBText1", "ORDPG", 11, rp::HAlign::Center);
    ordem.format = QStringLiteral("00000");
    Column numero = column("ppDBText8", "NEMPG", 16, rp::HAlign::Center);
    Column valor = amountColumn(QStringLiteral("ppDBText9"), 25);
    valor.field = QStringLiteral("VAPAG");
    valor.fontPt = emenda29::kCellPt;
    // The column order fixes the caption order passed to addBands and the index of the amount
    // column, which is last.
    const ColumnTable grid(bodyWidth(l),
                           {ordem, column("ppDBText2", "PROCESSO", 18), numero, column("ppDBText3", "CATEC", 19),
                            column("ppDBText4", "PROJATIV", 12, rp::HAlign::Center), column("ppDBText5", "CONTA", 18),
                            column("ppDBText6", "DTPAG", 17, rp::HAlign::Center), column("ppDBText7", "NOME", 0), valor},
                           {.top = 0.6, .height = 3.4, .fontPt = emenda29::kCellPt});
    // Index 2 points at the No. column, so No., Elem.Desp. and Proj./Ativ. (indices 2 to 4) sit
    // under the shared E M P E N H O title.
    emenda29::addBands(l, grid, title,
                       {QStringLiteral("ORD"), QStringLiteral("PROCESSO"), QStringLiteral("No."), QStringLiteral("Elem.Desp."),
                        QStringLiteral("Proj./Ativ."), QStringLiteral("Fonte dos\nRecursos"), QStringLiteral("Data\nPagamento"),
                        QStringLiteral("CREDOR"), QStringLiteral("VALOR (R$)")},
                       2);
    return l;
}

} // namespace tcecv::annexes
