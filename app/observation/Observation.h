#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace tcecv::app {

class TFRMOBS;

/// Shows the dialog modally; tests put their own in place to type and press buttons.
using ObservationDialogRunner = std::function<int(TFRMOBS &)>;

/// Asks for the observation of (instruction, annex) in a month of the fiscal year: reads the
/// record into the data module's qrobs (a new, unsaved row when there is none) and shows the
/// dialog. True when the user chose "Visualiza"; qrobs stays on the row for the report.
bool PEDE_OBSERVACAO(const QString &ins, const QString &anexo, int month, int year, QWidget *owner = nullptr,
                     const ObservationDialogRunner &runDialog = {});

} // namespace tcecv::app
