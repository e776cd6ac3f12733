#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace tcecv::frame {

/// How the vínculo conditions join the statement: " AND " before each one, or " WHERE "
/// before the first (for statements with no WHERE clause yet) and " AND " before the second.
enum class FilterForm { And, Where };

/// A vínculo condition ready to splice: SQL text with named parameters (":VINGRUPO",
/// ":VINCODIGO") and their values. The typed texts never enter the SQL text.
struct VinculoFilter {
    QString sql;                                 ///< empty when neither prefix was typed
    QList<QPair<QString, QString>> parameters;   ///< parameter name → LIKE pattern

    bool isEmpty() const { return sql.isEmpty(); }

    /// Binds the parameters on anything with bind(name, value) (the platform's Query).
    template <class Statement>
    void bindTo(Statement &statement) const
    {
        for (const auto &p : parameters)
            statement.bind(p.first, p.second);
    }
};

/// The vínculo filter on `table` for the group and code prefixes typed by the user (each
/// trimmed; an empty one adds no condition). A typed "%" or "_" is a LIKE wildcard, as users
/// type them; a quote or backslash is a plain character. `table` is the program's own
/// identifier (empty is allowed: the result then only tells whether a filter is set);
/// std::invalid_argument for anything else.
VinculoFilter RETORNA_FILTRO(const QString &table, const QString &group, const QString &code, FilterForm form);

/// The WHERE form, as the bank statement annex names it.
VinculoFilter DEVOLVE_FILTRO(const QString &table, const QString &group, const QString &code);

/// The AND form used by the summary sums of the payment list.
VinculoFilter RETORNA_FILTRO_RESUMO(const QString &table, const QString &group, const QString &code);

/// Text typed in a field without its leading and trailing blanks and control characters.
QString trimTyped(const QString &text);

/// The LIKE pattern (with ESCAPE '\') matching values that begin with `prefix`: "%" and "_"
/// typed stay wildcards, a backslash is escaped so that it is a plain character.
QString likePrefixPattern(const QString &prefix);

} // namespace tcecv::frame
