#pragma once
#include <QString>
#include <functional>
#include <map>

namespace tcecv::demo {

/// Creates a demo installation: DIR/Vorp.ini and DIR/ARQ<year>/VORP<year>.FDB holding the
/// host schema and one synthetic fiscal year of a municipality.
class DemoGenerator {
public:
    static constexpr int kDefaultYear = 2007;
    static constexpr quint64 kDefaultSeed = 20070101;

    /// percent 0..100
    using Progress = std::function<void(int percent)>;

    DemoGenerator(QString dir, int year = kDefaultYear, int scale = 1, quint64 seed = kDefaultSeed);

    /// Replace an existing database instead of refusing.
    void setForce(bool force) { m_force = force; }
    /// The owner of the new database (the program's user by default).
    void setCredentials(const QString &user, const QString &password);

    /// Writes everything; throws std::runtime_error (or db::DbError) on failure, leaving no
    /// half-built database behind.
    void run(const Progress &progress = {});

    QString directory() const { return m_dir; }
    QString databasePath() const;
    QString iniPath() const;
    int year() const { return m_year; }
    int scale() const { return m_scale; }
    /// Rows per table written by run().
    const std::map<QString, qint64> &rows() const { return m_rows; }

    /// DIR/ARQ<year>/VORP<year>.FDB
    static QString databasePath(const QString &dir, int year);

private:
    QString m_dir;
    int m_year;
    int m_scale;
    quint64 m_seed;
    bool m_force = false;
    QString m_user = QStringLiteral("EWIDGKN1");
    QString m_password = QStringLiteral("wubn");
    std::map<QString, qint64> m_rows;
};

} // namespace tcecv::demo
