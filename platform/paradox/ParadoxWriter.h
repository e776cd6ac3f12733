#pragma once
#include <QString>
#include <QVariant>
#include <vector>

namespace tcecv::paradox {

/// A field of a table to write: alpha (text of `length` bytes), long integer or number.
struct ParadoxField {
    enum class Type { Alpha, Long, Number };
    QString name;
    Type type = Type::Alpha;
    int length = 0; ///< alpha only

    static ParadoxField alpha(const QString &name, int length) { return {name, Type::Alpha, length}; }
    static ParadoxField longInt(const QString &name) { return {name, Type::Long, 4}; }
    static ParadoxField number(const QString &name) { return {name, Type::Number, 8}; }
};

/// Writes a Paradox table (.DB, Windows code page) with the given fields and rows, replacing the
/// file; a null value leaves the field empty. ParadoxError when it cannot be written.
void writeParadoxTable(const QString &path, const std::vector<ParadoxField> &fields,
                       const std::vector<std::vector<QVariant>> &rows);

} // namespace tcecv::paradox
