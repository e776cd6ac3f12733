/*
 * Emenda 29 annex 4 lists the month's commitments of health items with their agreement's name. A
 * statement bound to :INICIO and :FIM reads them into qrEmpenhos. The constructor declares the
 * dataset's fields to match the statement's columns, and layout binds one grid column to each,
 * reading the amount as currency.
 */
#include "Anexo04SD.h"
#include "Emenda29Report.h"
#include "annex_frame/ReserveFragment.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo04SD::Anexo04SD(const AnnexContext &context)
    : Annex(context, [] {
          // The shared Emenda 29 traits, with the dataset named qrEmpenhos.
          AnnexTraits t = emenda29::traits(QStringLiteral("TCE-CV Anexo 4 - EMENDA 29"));
          t.dataset = QStringLiteral("qrEmpenhos");
          return t;
      }(), layout())
{
    // The statement's columns, the amount as exact money.
    qrEmpenhos.addField(FieldDef::integer(QStringLiteral("NEMPG")));
    qrEmpenhos.addField(FieldDef::date(QStringLiteral("DATAE")));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("CONVENIO"), 60));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("CATEC"), 12));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("PROJATIV"), 4));
    qrEmpenhos.addField(FieldDef::date(QStringLiteral("VENCI")));
    qrEmpenhos.addField(FieldDef::integer(QStringLiteral("CODIF")));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    qrEmpenhos.addField(FieldDef::currency(QStringLiteral("VADEM")));
    qrEmpenhos.addField(FieldDef::string(QStringLiteral("PROCESSO"), 12));
}

QString Anexo04SD::statement() const
{
    // The override passes the main window's reserve choice to the static form, which builds the
    // statement without an annex.
    return statement(context().reserveEnters);
}

// vincodigo is left joined but its type must differ from 'RP', so a commitment without a matching
// linkage row drops out, because a null type fails the comparison. Likewise the CFPRO test drops
// commitments without a DESDIS row. The reserve fragment is spliced qualified, before the date
// bounds.
QString Anexo04SD::statement(bool reserveEnters)
{
    // A linkage may have several agreements (an amendment is registered as another row): the
    // commitment prints once, with the first agreement by number. Commitments of one date and
    // number (an annulment and its original) keep the order of their keys.
    return QStringLiteral("select despes.nempg, despes.datae, (select first 1 cadconv.nome from cadconv "
                          "where cadconv.vingrupo = despes.vingrupo AND cadconv.vincodigo = despes.vincodigo "
                          "order by cadconv.numero) as convenio,despes.catec, desdis.projativ, despes.venci, despes.codif, "
                          "desfor.nome, despes.vadem, despes.proc AS processo from despes inner join desfor ON desfor.codif "
                          "= despes.codif left join desdis ON desdis.ficha = despes.ficha left join vincodigo ON "
                          "despes.vingrupo = vincodigo.vingrupo AND despes.vincodigo = vincodigo.vincodigo where "
                          "DESDIS.CFPRO LIKE '10%' AND vincodigo.tipo <> 'RP' ")
           + reserveFragment(reserveEnters, ReserveForm::Qualified)
           + QStringLiteral(" AND despes.datae >= :INICIO AND despes.datae <= :FIM order by 2, 1, despes.pkemp ");
}

rp::ReportLayout Anexo04SD::layout()
{
    rp::ReportLayout l = emenda29::listLayout(QStringLiteral("relatorio"), rp::NoDataBehaviour::BlankPage);
    // Every text column is built the same way: bound to its field and set in the cell font size.
    auto column = [](const char *name, const char *field, double width, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), width, {}, align);
        c.field = QString::fromLatin1(field);
        c.fontPt = emenda29::kCellPt;
        return c;
    };
    // The amount column, named ppDBText9, is bound to VADEM in the same font.
    Column valor = amountColumn(QStringLiteral("ppDBText9"), 25);
    valor.field = QStringLiteral("VADEM");
    valor.fontPt = emenda29::kCellPt;
    // The columns run process, number, element, project or activity, agreement, date, creditor and
    // amount, matching the eight heading captions in order.
    const ColumnTable grid(bodyWidth(l),
                           {column("ppDBText2", "PROCESSO", 18), column("ppDBText8", "NEMPG", 13, rp::HAlign::Center),
                            column("ppDBText3", "CATEC", 19), column("ppDBText4", "PROJATIV", 12, rp::HAlign::Center),
                            column("ppDBText5", "CONVENIO", 36), column("ppDBText6", "DATAE", 16, rp::HAlign::Center),
                            column("ppDBText7", "NOME", 0), valor},
                           {.top = 0.6, .height = 3.4, .fontPt = emenda29::kCellPt});
    emenda29::addBands(l, grid, QStringLiteral("ESPECIFICAÇÃO DAS DESPESAS REALIZADAS COM RECURSOS DE CONVÊNIOS"),
                       {QStringLiteral("PROCESSO"), QStringLiteral("No."), QStringLiteral("Elem.Desp."),
                        QStringLiteral("Proj./Ativ."), QStringLiteral("Convenio"), QStringLiteral("Data"),
                        QStringLiteral("CREDOR"), QStringLiteral("VALOR (R$)")},
                       1);
    return l;
}

} // namespace tcecv::annexes
