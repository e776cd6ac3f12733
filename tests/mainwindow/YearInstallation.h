#pragma once
#include "db/HostSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tcecv::testing {

// A program directory as an installation has it: Vorp.ini and the database of one fiscal year,
// with the host schema and one CADCLI row. VORP_DIR points at it while the object lives.
class YearInstallation {
public:
    explicit YearInstallation(int year = 2007) : m_year(year)
    {
        const QString y = QString::number(year);
        QDir(dir.path()).mkpath(QStringLiteral("ARQ") + y);
        QFile ini(path(QStringLiteral("Vorp.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[VORP]\r\nAno=%1\r\nCaminho_Base_Dados=%2/\r\nServidor=\r\n").arg(y, dir.path()).toUtf8());
        ini.close();
        m_params.database = path(QStringLiteral("ARQ%1/VORP%1.FDB").arg(y));
        m_params.user = QStringLiteral("EWIDGKN1");
        m_params.password = QStringLiteral("wubn");
        db::Connection::createDatabase(m_params);
        db::Connection::setForcedWrites(m_params, false);
        db::Connection c;
        c.open(m_params);
        hostdb::createHostSchema(c);
        db::Query q(c);
        q.prepare(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, CID) VALUES (:Y, 'Prefeitura de São Tomé', 'São Tomé')"));
        q.bind(QStringLiteral("Y"), y);
        q.exec();
        c.close();
        qputenv("VORP_DIR", dir.path().toUtf8());
    }
    ~YearInstallation() { qunsetenv("VORP_DIR"); }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    int year() const { return m_year; }

    /// Runs statements on a connection of its own (committed at once).
    void exec(std::initializer_list<const char *> statements) const
    {
        db::Connection c;
        c.open(m_params);
        for (const char *sql : statements)
            c.executeImmediate(QString::fromUtf8(sql));
        c.close();
    }

    QTemporaryDir dir;

private:
    int m_year;
    db::ConnectionParams m_params;
};

} // namespace tcecv::testing
