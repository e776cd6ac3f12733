#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace tcecv::db {
class Query;
}

namespace tcecv::app {

/// The month's payments against their apportionment to commitments; the dates are parameters.
class ApportionmentCheck {
public:
    /// The payment order (ORDPG) of the first payment of the period with no apportionment.
    static std::optional<QString> paymentWithoutApportionment(tcecv::db::Query &query, const QDate &inicio,
                                                              const QDate &fim);
    /// The commitment number (NEMPG) of the first commitment whose apportionment in the period
    /// differs from what was paid on it.
    static std::optional<QString> apportionmentDifference(tcecv::db::Query &query, const QDate &inicio,
                                                          const QDate &fim);

    static QString paymentsWithoutApportionmentSql();
    static QString apportionmentDifferencesSql();
};

} // namespace tcecv::app
