#pragma once
#include <QString>
#include <QStringList>

namespace tcecv::app {

/// Keeps report files off the program's own data: the open database, the typed-value stores
/// and everything else in the data root's year directories (ARQ<year>), and the report
/// templates. Paths are compared after resolving relative names and symbolic links, without
/// regard to case; a hard link to the database is recognised too.
class OutputGuard {
public:
    /// `roots`: the data roots whose ARQ<year> directories are protected; `templateDirectory`:
    /// where the .RTM templates are; `database`: the open database's file (empty: none local).
    OutputGuard(QStringList roots, QString templateDirectory, QString database);
    /// The guard of the configured year (Vorp.ini) and the data module's database.
    static OutputGuard forConfiguredYear();

    /// Empty when the path may be written; otherwise the Portuguese reason.
    QString refusal(const QString &path) const;
    /// Throws a ReportError with the reason when the path may not be written.
    void check(const QString &path) const;

private:
    QStringList m_roots;
    QString m_templates;
    QString m_database;
};

} // namespace tcecv::app
