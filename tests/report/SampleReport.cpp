/*
 * Builds a sample payments report from two in-memory pipelines: a main one with a chosen number of
 * generated rows and a one-row observation pipeline. The constructor fills the data first, then
 * shapes the layout held by report. That layout has a page header with an emblem image, captions
 * and column headings, a ruled detail band with a wrapping memo column, a summary with total,
 * place line, signatures and an observation memo, and a footer rule. Both pipelines are registered
 * with the report by raw pointer while the struct owns them through its unique_ptr members, and
 * captions are set last on labels already in the layout.
 */
#include "SampleReport.h"
#include "ComponentFactory.h"
#include <QBuffer>
#include <QDate>
#include <QImage>

namespace tcecv::report::test {

namespace {

// Produces real PNG bytes for the header's image component without reading any file: a solid 56×68
// image is encoded into an in-memory buffer.
QByteArray emblem()
{
    QImage img(56, 68, QImage::Format_RGB32);
    img.fill(QColor(20, 60, 140));
    QByteArray png;
    QBuffer buf(&png);
    // The buffer writes straight into png, so the encoded bytes are what this function returns.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

} // namespace

SampleReport::SampleReport(int rows, NoDataBehaviour noData)
{
    data = std::make_unique<MemoryPipeline>(QStringLiteral("ppDBPipeline1"),
                                            QStringList{"dtpag", "nome", "produ", "valor"});
    // Generated values vary to exercise the layout: the day is 1 + i % 28, so row 1 gives day 2,
    // row 27 day 28 and row 28 day 1. Every seventh row carries a long product text that needs
    // several memo lines. Only row 1 is positive (1234.56); row i otherwise gives -0.5 × i, e.g.
    // row 4 gives -2.00. With rows of 0 the main pipeline stays empty, the case for which noData
    // is stored on the layout.
    for (int i = 1; i <= rows; ++i)
        data->addRow({QDate(2007, 3, 1 + i % 28), QStringLiteral("CREDOR %1").arg(i),
                      i % 7 == 0 ? QStringLiteral("aquisição de material de expediente para as escolas da rede municipal")
                                 : QStringLiteral("serviços"),
                      i == 1 ? 1234.56 : -0.5 * i});
    obs = std::make_unique<MemoryPipeline>(QStringLiteral("Pipeline_obs"), QStringList{"OBS"});
    obs->addRow({QStringLiteral("Observação do mês.")});

    ReportLayout& r = report.layout();
    r.name = QStringLiteral("relatorio");
    r.mainPipeline = QStringLiteral("ppDBPipeline1");
    r.noData = noData;
    r.margins = {10, 10, 10, 10};
    // This bold font is applied to a single header component below, chosen by index.
    FontSpec bold;
    bold.bold = true;
    bold.sizePt = 10;
    Band header = make::band(QStringLiteral("cabecalho"), BandKind::PageHeader, 40);
    header.components = {
        make::image(QStringLiteral("brasao"), 0, 0, 14, 17, emblem()),
        make::label(QStringLiteral("lTribunal"), 20, 0, 100, 5, QStringLiteral("TRIBUNAL DE CONTAS")),
        make::label(QStringLiteral("lEstado"), 20, 5, 100, 5, QStringLiteral("ESTADO DE CORVÁLIA")),
        make::label(QStringLiteral("NOME"), 20, 10, 100, 5, QStringLiteral("prefeitura")),
        make::label(QStringLiteral("lAnexo"), 150, 0, 45, 5, QStringLiteral("ANEXO TC-19"), HAlign::Right),
        make::pageNumber(QStringLiteral("pagina"), 150, 5, 45, 5),
        make::label(QStringLiteral("MesRef"), 150, 10, 45, 5, QStringLiteral("MES REFERENTE"), HAlign::Right),
        make::label(QStringLiteral("lTitulo"), 0, 20, 195, 5, QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"), HAlign::Center),
        make::hLine(QStringLiteral("linha1"), 0, 30, 195),
        make::label(QStringLiteral("hDia"), 1, 31, 20, 4, QStringLiteral("DIA")),
        make::label(QStringLiteral("hObj"), 41, 31, 60, 4, QStringLiteral("O B J E T O")),
        make::label(QStringLiteral("hValor"), 150, 31, 44, 4, QStringLiteral("VALOR (R$)"), HAlign::Right),
        make::hLine(QStringLiteral("linha2"), 0, 36, 195),
    };
    // Index 7 is the lTitulo label in the list above; adding or removing a header component before
    // it would move the bold onto another component.
    header.components[7].font = bold;
    r.pageHeader = header;
    // Detail fields sit 0.5 down in a 5-high band, and the four vertical lines span the full band
    // height at x 0, 40, 148 and 195 to rule the columns between rows.
    r.detail = make::band(QStringLiteral("detalhe"), BandKind::Detail, 5,
                          {make::dataText(QStringLiteral("tDia"), 1, 0.5, 20, 4, r.mainPipeline, QStringLiteral("dtpag")),
                           make::dataText(QStringLiteral("tCredor"), 22, 0.5, 18, 4, r.mainPipeline, QStringLiteral("nome")),
                           make::memo(QStringLiteral("produ"), 41, 0.5, 60, 4, r.mainPipeline, QStringLiteral("produ")),
                           make::dataText(QStringLiteral("tValor"), 150, 0.5, 44, 4, r.mainPipeline,
                                          QStringLiteral("valor"), QStringLiteral("#,0.00;-#,0.00"), HAlign::Right),
                           make::vLine(QStringLiteral("v0"), 0, 0, 5), make::vLine(QStringLiteral("v1"), 40, 0, 5),
                           make::vLine(QStringLiteral("v2"), 148, 0, 5), make::vLine(QStringLiteral("v3"), 195, 0, 5)});
    // Index 1 is tCredor, the 18-wide creditor name, set to wrap onto several lines instead of
    // being clipped.
    r.detail.components[1].wordWrap = true;
    // In the 40-high summary the signature rules sit at y 20 with their names at y 24, and the
    // observation memo at y 32 reads from Pipeline_obs rather than the main pipeline.
    r.summary = make::band(QStringLiteral("ppSummaryBand1"), BandKind::Summary, 40,
                           {make::hLine(QStringLiteral("sLine"), 0, 0, 195),
                            make::label(QStringLiteral("lTotal"), 1, 1, 60, 4, QStringLiteral("TOTAL GERAL")),
                            make::sum(QStringLiteral("ppDBCalc1"), 150, 1, 44, 4, r.mainPipeline, QStringLiteral("valor"),
                                      QStringLiteral("#,0.00;-#,0.00")),
                            make::label(QStringLiteral("Cidade"), 0, 8, 195, 4, QStringLiteral("CIDADE"), HAlign::Center),
                            make::label(QStringLiteral("sig1"), 10, 20, 70, 4, QStringLiteral("__________________________________")),
                            make::label(QStringLiteral("NOME2"), 10, 24, 70, 4, QStringLiteral("NOME2")),
                            make::label(QStringLiteral("sig2"), 110, 20, 70, 4, QStringLiteral("__________________________________")),
                            make::label(QStringLiteral("Nome1"), 110, 24, 70, 4, QStringLiteral("Nome1")),
                            make::memo(QStringLiteral("memoObs"), 0, 32, 195, 4, QStringLiteral("Pipeline_obs"), QStringLiteral("OBS"))});
    r.pageFooter = make::band(QStringLiteral("rodape"), BandKind::PageFooter, 3,
                              {make::hLine(QStringLiteral("fLine"), 0, 0, 195)});
    // report is declared after data and obs, so it is destroyed before the pipelines it is given
    // here.
    report.addPipeline(data.get());
    report.addPipeline(obs.get());
    // setCaption is keyed by component name; NOME, MesRef and Cidade get their text here, while
    // NOME2 and Nome1 are given none and keep the text set in the layout.
    report.setCaption(QStringLiteral("NOME"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    report.setCaption(QStringLiteral("MesRef"), QStringLiteral("Março/2007"));
    report.setCaption(QStringLiteral("Cidade"), QStringLiteral("CIDADE, 31 de março de 2007"));
}

} // namespace tcecv::report::test
