#pragma once
#include "FieldDef.h"
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace tcecv::dataset {

/// A parsed text filter: comparisons (= < <= > >= <>) of a field with a literal or another field,
/// LIKE with % and _, IS [NOT] NULL, AND/OR/NOT and parentheses; keywords in any case.
///
/// Literals: '…' strings with '' for a quote; unquoted numbers; null. Against a text field, a
/// quoted value ending in '*' compared with = (or <>) is a prefix test; an unquoted number compares
/// numerically when the text reads as a number. Against a date field, a quoted "dd/mm/yyyy".
/// A null text compares as empty; any other null fails every comparison except "= null".
class FilterExpression {
public:
    FilterExpression();
    /// Parses text against the fields; raises DatasetError on syntax errors, unknown fields and
    /// literals that do not fit their field. An empty or blank text gives an empty filter.
    static FilterExpression parse(const QString &text, const std::vector<FieldDef> &fields, const QString &datasetName);

    bool isEmpty() const { return !m_root; }
    /// Whether a row passes; valueOf(i) gives the stored value of field i of that row.
    bool matches(const std::function<QVariant(int)> &valueOf) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    std::vector<FieldDef> m_fields;
};

} // namespace tcecv::dataset
