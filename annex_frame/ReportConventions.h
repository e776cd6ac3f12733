#pragma once
#include "HeaderTexts.h"
#include "platform/report/ReportModel.h"
#include <QString>

namespace tcecv::frame {

/// Amounts in every annex: thousands separator, two decimals, leading minus.
inline const QString kAmountFormat = QStringLiteral("#,0.00;-#,0.00");
/// The name of every annex's main pipeline (hooks and saved templates bind to it).
inline const QString kMainPipeline = QStringLiteral("ppDBPipeline1");
/// The observation record's pipeline, through which the closing block prints OBS.
inline const QString kObservationPipeline = QStringLiteral("Pipeline_obs");

/// Paper, orientation and margins of an annex report; the main pipeline's name.
void setupPage(tcecv::report::ReportLayout &layout, tcecv::report::Orientation orientation,
               const QString &mainPipeline, tcecv::report::Paper paper = tcecv::report::Paper::Letter);

/// A new annex layout named `name` (the template's name) on the main pipeline `ppDBPipeline1`.
tcecv::report::ReportLayout annexLayout(const QString &name, tcecv::report::Orientation orientation,
                                        tcecv::report::NoDataBehaviour noData,
                                        tcecv::report::Paper paper = tcecv::report::Paper::Letter);

/// Printable width of the page in mm.
double bodyWidth(const tcecv::report::ReportLayout &layout);

/// What the common header shows besides the court lines.
struct HeaderSpec {
    QString annexLabel;        ///< "ANEXO TC-19", "ANEXO 22", "ANEXO XII"; empty: none
    QString title;             ///< the annex title in capitals
    bool emblem = true;        ///< the court's emblem at the top left
    bool stateFirst = false;   ///< "ESTADO DE CORVÁLIA" above "TRIBUNAL DE CONTAS"
    QString subtitle;          ///< a second title line; the month label goes under it
    QString section;           ///< a section caption under the block, e.g. "I. ESPECIFICAÇÃO DAS DESPESAS PAGAS"
    bool monthAtRight = false; ///< the month label at the right, under the page number
    HeaderLabels labels;       ///< names of the entity and month labels
};

/// The common header block at the top of the page-header band: emblem, "TRIBUNAL DE CONTAS",
/// "ESTADO DE CORVÁLIA", the entity label `NOME`, the annex label, the title, the month label
/// `MesRef` and the page number. Returns the y below it (and its section); column headings go there.
double addCommonHeader(tcecv::report::Band &pageHeader, double width, const HeaderSpec &spec);

/// What the closing block holds.
struct ClosingSpec {
    PlaceDateForm placeDate = PlaceDateForm::Dated;
    bool signatures = true;  ///< place, date and the two signature blocks
    bool observation = true; ///< the observation memo over the whole width
    HeaderLabels labels;     ///< names of the city, date and signature labels
};

/// The closing block, from `y` down in the summary band: place (`Cidade`) and, in the date-label
/// form, the date (`NomeData`); the signature blocks (left `NOME2`/`CARGO2`, right `Nome1`/`CARGO1`);
/// the observation memo. Returns the y below it and grows the band to hold it.
double addClosingBlock(tcecv::report::Band &summary, double y, double width, const ClosingSpec &spec);
double addClosingBlock(tcecv::report::Band &summary, double y, double width, PlaceDateForm form,
                       bool observation = true);

/// The page footer: one rule closing the grid on every page.
tcecv::report::Band pageFooterRule(double width);

/// Column headings framed by thin lines: one label per column at the given x positions (the
/// last entry is the right edge). Returns the y below the headings.
double addColumnHeadings(tcecv::report::Band &band, double y, double height, const QList<double> &edges,
                         const QStringList &captions, const QString &namePrefix = QStringLiteral("Titulo"));

/// The vertical rules of a ruled grid at the given x positions, stretching with the band.
void addGridRules(tcecv::report::Band &band, const QList<double> &edges, const QString &namePrefix);

/// The court's emblem (PNG), about 14 × 17 mm.
QByteArray emblemPicture();

} // namespace tcecv::frame
