#pragma once
#include "platform/report/ReportModel.h"
#include <QByteArray>
#include <QString>

namespace tcecv::report {

/// A report layout kept as a template file: readable JSON with a format number, holding the
/// whole layout (settings, paper, bands, groups, components, sub-reports, pictures) and no code;
/// hooks stay in the program and bind again by component name.
class TemplateFile {
public:
    /// The format this program writes and the newest it reads.
    static constexpr int kFormat = 1;

    /// Writes the layout atomically (a temporary file renamed over the old one). Throws TemplateError.
    static void save(const QString &path, const ReportLayout &layout);
    /// Reads a layout. Throws TemplateError for a missing, damaged or newer file.
    static ReportLayout load(const QString &path);

    /// The file's contents for a layout.
    static QByteArray toJson(const ReportLayout &layout);
    /// The layout of a file's contents; `path` only names the file in errors. Unknown keys are
    /// ignored; a missing key keeps the model's default.
    static ReportLayout fromJson(const QByteArray &json, const QString &path);
};

} // namespace tcecv::report
