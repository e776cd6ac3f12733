#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tcecv::demo {

/// Bulk INSERTs into several tables, each statement prepared once, in one transaction that
/// is committed every so many rows.
class TableWriter {
public:
    explicit TableWriter(db::Connection &connection, int commitEvery = 50000);
    ~TableWriter();

    /// Prepares "INSERT INTO table (columns) VALUES (...)"; returns the handle for insert().
    int table(const QString &name, const QStringList &columns);
    /// Inserts one row; values in the order of the columns given to table().
    void insert(int table, std::initializer_list<QVariant> values);
    /// Commits what is pending.
    void commit();

    qint64 totalRows() const { return m_total; }
    /// Rows written per table name.
    std::map<QString, qint64> rowsPerTable() const;

    /// Called after every commit with the number of rows written so far.
    void setCommitObserver(std::function<void(qint64)> observer) { m_observer = std::move(observer); }

    static QVariant money(qint64 cents);     ///< NUMERIC(15,2)
    static QVariant quantity(qint64 units4); ///< NUMERIC(15,4), in ten-thousandths
    static QVariant text(const QString &s) { return s; }
    static QVariant date(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

private:
    struct Table {
        QString name;
        QStringList columns;
        std::unique_ptr<db::Query> query;
        qint64 rows = 0;
    };
    db::Connection &m_connection;
    db::Transaction m_transaction;
    std::vector<Table> m_tables;
    int m_commitEvery;
    qint64 m_pending = 0;
    qint64 m_total = 0;
    std::function<void(qint64)> m_observer;
};

} // namespace tcecv::demo
