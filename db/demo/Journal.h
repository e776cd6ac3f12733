#pragma once
#include "TableWriter.h"
#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace tcecv::demo {

/// The general journal (CONDIA) written one balanced entry at a time; also keeps the running
/// balance of every account, which the year-end closing entries need.
class Journal {
public:
    struct Linkage { QString group; QString code; };

    explicit Journal(TableWriter &writer);

    /// Starts an entry: its date, entry type (IE), history code and linkage.
    void begin(const QDate &date, int type, const QString &history, const Linkage &linkage);
    void debit(const QString &balco, qint64 cents, const QString &description = {}, const QString &kind = {});
    void credit(const QString &balco, qint64 cents, const QString &description = {}, const QString &kind = {});
    /// Writes the entry; throws when debits and credits differ. An entry of zero lines is dropped.
    void post();

    /// Debit minus credit of an account so far.
    qint64 balance(const QString &balco) const;
    /// Every account posted so far with its debit-minus-credit balance, in code order.
    const std::map<QString, qint64> &balances() const { return m_balance; }
    /// Debit minus credit per account and linkage (the closing entries keep the linkage).
    const std::map<std::pair<QString, QString>, qint64> &balancesByLinkage() const { return m_byLinkage; }

    qint64 entries() const { return m_entries; }
    /// Title (TITCO) of an account that the fixed chart does not have.
    void setTitle(const QString &balco, const QString &title) { m_titles[balco] = title; }

private:
    struct Line { QString balco; qint64 debit; qint64 credit; QString description; QString kind; };
    TableWriter &m_writer;
    int m_table;
    QDate m_date;
    int m_type = 0;
    QString m_history;
    Linkage m_linkage;
    std::vector<Line> m_lines;
    qint64 m_entries = 0;
    qint64 m_rows = 0;
    std::map<QString, qint64> m_balance;
    std::map<QString, QString> m_titles;
    std::map<std::pair<QString, QString>, qint64> m_byLinkage;
};

} // namespace tcecv::demo
