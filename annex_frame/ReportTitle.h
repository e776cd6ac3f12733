#pragma once
#include <QString>

namespace tcecv::frame {

/// The title the user reads on an annex's preview window and exported file: the annex named as
/// its window names it, without the program's prefix, and the reference month, e.g.
/// "Anexo 19 - Março/2007" from "TCE-CV Anexo 19", or "Saúde - Anexo XIII - Março/2007" from
/// "TCE-CV SAÚDE - ANEXO XIII". A month outside 1..12 leaves the month out.
QString annexReportTitle(const QString &windowTitle, int month, const QString &fiscalYear);

} // namespace tcecv::frame
