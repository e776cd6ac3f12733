#pragma once
#include "Random.h"
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tcecv::db {
class Connection;
}

namespace tcecv::demo {

class TableWriter;
class Journal;
class ContractControl;

/// Fills a database that holds the empty host schema with one synthetic fiscal year of a
/// municipality: reference tables, budget, commitments and payments, revenue, bank
/// movements, journal, warehouse. The same seed, year and scale give the same rows.
class MunicipalityBuilder {
public:
    MunicipalityBuilder(int year, int scale, quint64 seed);
    ~MunicipalityBuilder();

    /// The month whose payments carry the deliberate apportionment problems.
    static int problemMonth() { return 3; }
    /// Amount (cents) by which the apportionment of the problem commitment falls short.
    static qint64 problemDifference() { return 15000; }

    /// Writes everything; progress goes from 0 to 100.
    void build(db::Connection &connection, const std::function<void(int)> &progress = {});

    /// Rows written per table by the last build().
    const std::map<QString, qint64> &rows() const { return m_rows; }
    /// The payment order left without apportionment and the commitment whose apportionment
    /// differs from its payment, both in problemMonth().
    int unapportionedOrder() const { return m_unapportionedOrder; }
    int mismatchedCommitment() const { return m_mismatchedCommitment; }

private:
    struct Item;
    struct Sub;
    struct Commitment;
    struct Order;
    struct Posting;
    struct CashEvent;

    // Model (no database).
    void planItems();
    void planCommitments();
    void planRestosAPagar();
    void planProblems();
    void numberCommitments();
    void planTenderCases();
    void planOrders();
    void planHealthRestosCases();
    void planEducationCases();
    void planHealthInscribedCases();
    void planEducationRestosCases();
    void planEducationInscribedCases();
    void planRevenue();
    void planCashEvents();
    void planOpeningBalances();

    // Writing.
    void writeReference();
    void writeItems();
    void writeCommitments();
    void writeOrders();
    void writeRevenue();
    void writeBanks();
    void writeSettledAccount();
    void writeBudgetChanges();
    void writeWarehouse();
    void writeJournal();
    void writeClosing();

    // Helpers.
    QDate workday(QDate d) const;
    QDate randomDay(Random &r, int month, int firstDay = 1, int lastDay = 31) const;
    int accountFor(const QString &group, const QString &code) const;
    QString supplierDocument(Random &r, bool company);
    void reportProgress();

    int m_year;
    int m_scale;
    Random m_random;
    std::unique_ptr<TableWriter> m_writer;
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<ContractControl> m_contracts; ///< memorandum accounts per contract
    std::function<void(int)> m_progress;
    qint64 m_expectedRows = 1;
    int m_lastPercent = -1;

    std::vector<Item> m_items;
    std::vector<Commitment> m_commitments;
    std::vector<Order> m_orders;
    std::vector<Posting> m_postings;
    std::vector<CashEvent> m_cash;
    std::vector<qint64> m_opening;       ///< opening balance per bank account
    std::vector<qint64> m_closing;       ///< closing balance per bank account
    int m_suppliers = 0;
    int m_amendmentItem = -1;
    int m_unapportionedOrder = 0;
    int m_mismatchedCommitment = 0;
    std::map<QString, qint64> m_rows;
    std::map<std::pair<QString, QString>, qint64> m_unpaidByClass; ///< (linkage, RP account) → cents
};

} // namespace tcecv::demo
