#pragma once
#include <QString>

namespace tcecv::report {
class Report;
}

namespace tcecv::frame {

/// Points a report at its template file in `directory` (created with its parents when missing)
/// and, when the file exists, replaces the report's layout by the saved one; hooks and pipelines
/// stay bound by name. Returns the template file's path (whether it exists or not).
/// Throws report::TemplateError for a damaged or newer file, or a directory that cannot be made.
QString CARREGA_LAYOUT(tcecv::report::Report &report, const QString &directory, const QString &fileName);

} // namespace tcecv::frame
