/*
 * Defines the fields, index and month filter shared by the datasets that read or write the CVIN14
 * store. CvIn14Store calls defineFields, then indexAndFilter, then loads the file.
 */
#include "CvIn14Layout.h"
#include "platform/dataset/ClientDataset.h"

namespace tcecv::app::CvIn14Layout {

using tcecv::dataset::FieldDef;

const std::array<Measure, 3> &measures()
{
    // Built once on the first call and shared after that. The order EMP, LIQ, PAG is also the
    // order in which the fields are added.
    static const std::array<Measure, 3> m{{
        {QStringLiteral("EMPANT"), QStringLiteral("EMPMES"), QStringLiteral("EMPANO")},
        {QStringLiteral("LIQANT"), QStringLiteral("LIQMES"), QStringLiteral("LIQANO")},
        {QStringLiteral("PAGANT"), QStringLiteral("PAGMES"), QStringLiteral("PAGANO")},
    }};
    return m;
}

void defineFields(tcecv::dataset::ClientDataset &ds)
{
    // The dataset is closed first because its fields are cleared and redefined.
    ds.close();
    ds.clearFields();
    ds.addField(FieldDef::string(QStringLiteral("ANEXO"), 3));
    ds.addField(FieldDef::string(QStringLiteral("ANO"), 4));
    ds.addField(FieldDef::string(QStringLiteral("MES"), 2));
    ds.addField(FieldDef::integer(QStringLiteral("GRUPO")));
    ds.addField(FieldDef::integer(QStringLiteral("ITEM")));
    ds.addField(FieldDef::string(QStringLiteral("ESPECIFICACAO"), 60));
    // Money kept exact (four decimals) so that the year-to-date sums never drift.
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    // Adds nine currency fields in all, each measure's ant, mes and ano in turn: EMPANT, EMPMES
    // and EMPANO come first.
    for (const Measure &m : measures())
        for (const QString &n : {m.ant, m.mes, m.ano})
            ds.addField(FieldDef::currency(n).withDisplayFormat(money));
}

QString monthFilter(const MonthKey &key)
{
    // validate runs before the key texts are pasted into the expression unquoted. For example,
    // anexo "8", ano "2007" and mes "3" give "ANEXO = 8 and ANO = 2007 and MES = 3".
    key.validate();
    return QStringLiteral("ANEXO = ") + key.anexo + QStringLiteral(" and ANO = ") + key.ano + QStringLiteral(" and MES = ")
        + key.mes;
}

void indexAndFilter(tcecv::dataset::ClientDataset &ds, const MonthKey &key)
{
    ds.clearIndexDefs();
    ds.addIndexDef(IndexName, IndexFields);
    ds.setIndexName(IndexName);
    ds.setFilter(monthFilter(key));
    ds.setFiltered(true);
}

} // namespace tcecv::app::CvIn14Layout
