#pragma once
#include <QString>

class QWidget;

namespace tcecv::app {

/// Opens the manual entry of education annex `anexo` ("8" or "9") for the fiscal year and month
/// (decimal texts): the store "CVIN14.XML" of the data directory, the month prepared, the window
/// shown modally. Errors are shown by the program's error handler.
void openEducation0809ManualEntry(const QString &anexo, const QString &ano, const QString &mes, QWidget *parent);

} // namespace tcecv::app
