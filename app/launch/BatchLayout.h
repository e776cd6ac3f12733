#pragma once
#include <QString>

namespace tcecv::app {

/// The template files of the batch command: the built-in layout of an annex written as its
/// template, and the template deleted to restore the initial layout.
class BatchLayout {
public:
    /// Writes the built-in layout of the annex `id` ("IN14-SAUDE/12") as its template file in the
    /// template directory and returns the file's path. Throws std::invalid_argument for an unknown
    /// annex or one without a template, TemplateError when the file exists already or cannot be written.
    static QString exportLayout(const QString &id, int fiscalYear);
    /// Deletes the annex's template file, as "Restaurar Layout Inicial" does without asking.
    /// Returns the path when a file was deleted, empty when there was none. Throws like exportLayout.
    static QString restoreLayout(const QString &id, int fiscalYear);
};

} // namespace tcecv::app
