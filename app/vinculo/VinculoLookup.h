#pragma once
#include <QString>
#include <optional>

namespace tcecv::db {
class Query;
}

namespace tcecv::app {

/// Names of the vínculo group and code that the user's typed prefixes start.
class VinculoLookup {
public:
    /// VINGRUPONOME of the first group starting with `group` (as typed); none when no group does.
    static std::optional<QString> groupName(tcecv::db::Query &query, const QString &group);
    /// VINCODIGONOME of the first code starting with `code` in a group starting with `group`
    /// (an empty group matches any); none when no code does.
    static std::optional<QString> codeName(tcecv::db::Query &query, const QString &group, const QString &code);

    /// "Não existem vinculos iniciando com " + group.
    static QString noGroupMessage(const QString &group);
    /// The message naming both prefixes in double quotes.
    static QString noCodeMessage(const QString &group, const QString &code);
};

} // namespace tcecv::app
