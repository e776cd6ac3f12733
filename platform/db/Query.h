#pragma once
#include "Numeric.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace tcecv::db {

class Connection;
class Transaction;

/// Column description of a result set.
struct FieldInfo {
    enum class Type { Integer, BigInt, Numeric, Float, Double, Char, VarChar, Date, Time, Timestamp, TextBlob, Blob, Boolean, Unknown };
    QString name;      ///< alias as the statement names it (upper case unless quoted)
    QString relation;  ///< source table, when any
    Type type = Type::Unknown;
    int length = 0;    ///< characters for text, bytes otherwise
    int scale = 0;     ///< ≤ 0 for NUMERIC/DECIMAL
    bool nullable = true;
};

/// A statement with named parameters (":NAME", one value per name however often it appears,
/// names case-insensitive) over one connection; a SELECT opens a forward cursor.
///
/// Values: NULL → invalid QVariant; INTEGER/SMALLINT → int; BIGINT → qlonglong; NUMERIC/DECIMAL →
/// double (exact value through numeric()); DATE → QDate; TIME → QTime; TIMESTAMP → QDateTime;
/// CHAR/VARCHAR and text BLOB → QString; other BLOB → QByteArray.
class Query {
public:
    explicit Query(Connection &connection, Transaction *transaction = nullptr);
    ~Query();

    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    /// Parses named parameters and prepares the statement; with namedParameters false the
    /// text goes to the server as it is (PSQL bodies use ":VARIABLE" themselves).
    void prepare(const QString &sql, bool namedParameters = true);
    QString sql() const;
    /// Parameter names in order of first appearance (upper case).
    QStringList parameterNames() const;
    /// Sets the value of every occurrence of a parameter; an unknown name is an error.
    void bind(const QString &name, const QVariant &value);
    void clearBindings();

    /// Executes; a SELECT (or selectable procedure) opens its cursor. A write in the
    /// connection's default transaction is committed at once (auto-commit).
    void exec();
    /// prepare + exec in one step.
    void exec(const QString &sql);

    bool isSelect() const;
    bool isDdl() const;
    bool next();   ///< fetches the next row; false at the end (the cursor closes itself)
    void close();  ///< closes the cursor, keeps the prepared statement

    int columnCount() const;
    const FieldInfo &field(int column) const;
    int indexOf(const QString &name) const; ///< -1 when absent; case-insensitive
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    bool isNull(int column) const;
    Numeric numeric(int column) const;      ///< exact value of an integer or NUMERIC column
    int rowsAffected() const;

    /// Rewrites ":NAME" to "?" outside quotes and comments; returns the names per position.
    static QString mapNamedParameters(const QString &sql, QStringList *positions);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tcecv::db
