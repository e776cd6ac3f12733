#pragma once
#include "FieldDef.h"
#include <QString>
#include <QVariant>
#include <optional>

namespace tcecv::dataset {

/// Text forms of stored values in a dataset file: exact decimals for money, ISO dates,
/// base64 for bytes and for text that XML cannot carry as it is.
class PacketValue {
public:
    /// The text of a non-null stored value; sets base64 when the text is base64-encoded.
    static QString encode(const FieldDef &def, const QVariant &stored, bool &base64);
    /// The stored value from its text; nullopt when the text does not fit the field's type.
    static std::optional<QVariant> decode(const FieldDef &def, const QString &text, bool base64);

    /// Field type names used in the file ("integer", "currency", ...).
    static QString typeName(FieldType type);
    static std::optional<FieldType> typeFromName(const QString &name);
};

} // namespace tcecv::dataset
