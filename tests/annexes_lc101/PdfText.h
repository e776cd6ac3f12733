#pragma once
#include "annex_frame/AnnexForm.h"
#include <QString>
#include <functional>
#include <memory>

namespace tcecv::testing {

/// Runs an annex form for `month` with its report written to a PDF in a temporary directory and
/// returns the file's text as pdftotext reads it (layout mode); empty when nothing was written.
QString annexPdfText(tcecv::frame::AnnexContext context, int month,
                     const std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)> &create);

} // namespace tcecv::testing
