/*
 * Builders shared by the layout tests: an in-memory "dados" pipeline, a standard portrait layout,
 * a group definition with header and footer bands, and helpers that run the LayoutEngine and
 * search the pages it produces. The layout and group bands name the pipeline "dados" and its
 * fields directly, so they resolve only against a pipeline made by rows. allTexts and pageOf read
 * the Document that layOut returns, one page at a time.
 */
#include "ReportFixtures.h"

namespace tcecv::report::test {

std::unique_ptr<MemoryPipeline> rows(const QList<QVariantList>& values)
{
    // Each value list is handed to addRow as given, so its entries follow this field order.
    auto p = std::make_unique<MemoryPipeline>(QStringLiteral("dados"),
                                              QStringList{"GRUPO", "SUB", "NOME", "VALOR", "MEMO"});
    for (const QVariantList& r : values) p->addRow(r);
    return p;
}

ReportLayout standardLayout()
{
    ReportLayout r;
    r.name = QStringLiteral("teste");
    r.mainPipeline = QStringLiteral("dados");
    // The 24.4 header height and the 5 footer height below are the figures kBody subtracts,
    // leaving 230 for the body; at kRow of 5 per detail row, 46 rows fill one page.
    r.pageHeader = make::band(QStringLiteral("cabecalho"), BandKind::PageHeader, 24.4,
                              {make::label(QStringLiteral("TITULO"), 0, 0, 100, 5, QStringLiteral("RELATORIO")),
                               make::pageNumber(QStringLiteral("PAGINA"), 150, 0, 45, 5)});
    r.detail = make::band(QStringLiteral("detalhe"), BandKind::Detail, kRow,
                          {make::dataText(QStringLiteral("NOME"), 0, 0, 80, 4, QStringLiteral("dados"), QStringLiteral("NOME")),
                           make::dataText(QStringLiteral("VALOR"), 100, 0, 40, 4, QStringLiteral("dados"),
                                          QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), HAlign::Right)});
    // Unlike the group footer's sum, this one is given no group name.
    r.summary = make::band(QStringLiteral("sumario"), BandKind::Summary, kRow,
                           {make::label(QStringLiteral("LTOTAL"), 0, 0, 80, 4, QStringLiteral("TOTAL GERAL")),
                            make::sum(QStringLiteral("TOTAL"), 100, 0, 40, 4, QStringLiteral("dados"),
                                      QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"))});
    r.pageFooter = make::band(QStringLiteral("rodape"), BandKind::PageFooter, 5,
                              {make::hLine(QStringLiteral("FECHA"), 0, 0, 195)});
    return r;
}

Group groupOn(const QString& name, const QString& field, double headerH, double footerH)
{
    Group g;
    g.name = name;
    g.breakField = field;
    // Component names are prefixed with the group name, so two groups built here in one layout
    // keep distinct component names.
    g.header = make::band(name + QStringLiteral("_cab"), BandKind::GroupHeader, headerH,
                          {make::label(name + QStringLiteral("_L"), 0, 0, 20, 4, QStringLiteral("GRUPO")),
                           make::dataText(name + QStringLiteral("_V"), 20, 0, 30, 4, QStringLiteral("dados"), field)});
    g.footer = make::band(name + QStringLiteral("_rod"), BandKind::GroupFooter, footerH,
                          {make::label(name + QStringLiteral("_FL"), 0, 0, 20, 4, QStringLiteral("TOTAL")),
                           make::dataText(name + QStringLiteral("_FV"), 20, 0, 30, 4, QStringLiteral("dados"), field),
                           make::sum(name + QStringLiteral("_SUM"), 100, 0, 40, 4, QStringLiteral("dados"),
                                     QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), name)});
    return g;
}

Document layOut(const ReportLayout& layout, QList<Pipeline*> pipelines, const ReportHooks& hooks)
{
    // The engine takes the pipelines by moved list and lays out the whole report in a single run
    // call.
    LayoutEngine engine(layout, std::move(pipelines), hooks);
    return engine.run();
}

QStringList allTexts(const Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // A "|" entry goes before every page except the first, so a two-page document yields page
        // 0's texts, then "|", then page 1's texts.
        if (p) out << QStringLiteral("|");
        out << doc.pageTexts(p);
    }
    return out;
}

int pageOf(const Document& doc, const QString& text)
{
    // Pages are scanned in order, so the earliest page holding the text wins.
    for (int p = 0; p < doc.pageCount(); ++p)
        if (doc.findText(p, text)) return p;
    return -1;
}

} // namespace tcecv::report::test
