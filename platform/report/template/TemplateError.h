#pragma once
#include "platform/report/ReportError.h"

namespace tcecv::report {

/// A report template that cannot be read or written: missing, damaged, of a newer format, or an
/// unwritable directory. The message is Portuguese and names the file.
class TemplateError : public ReportError {
public:
    TemplateError(const QString &file, const QString &message) : ReportError(message), m_file(file) {}
    /// The template file concerned.
    const QString &file() const { return m_file; }

private:
    QString m_file;
};

} // namespace tcecv::report
