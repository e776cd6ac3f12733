#pragma once

namespace tcecv::dataset {

/// Storage type of a field.
enum class FieldType {
    Integer,   ///< 32-bit signed
    LargeInt,  ///< 64-bit signed (BIGINT columns, COUNT)
    String,    ///< text of at most size characters; longer assignments are truncated
    Float,     ///< double
    Currency,  ///< fixed point with 4 decimals, stored exactly as a scaled 64-bit integer
    Bcd,       ///< fixed point NUMERIC(precision, scale), stored exactly as a scaled 64-bit integer
    Date,
    Timestamp,
    Memo,      ///< text of any length
    Blob,      ///< bytes
    Boolean,
};

/// How a field gets its value.
enum class FieldKind {
    Data,          ///< stored, read from the source or typed
    Calculated,    ///< computed by the calc handler whenever read, never stored
    InternalCalc,  ///< computed by the calc handler once when a row is fetched or posted; stored
    Lookup,        ///< value of another dataset's row found by key
};

/// Whether a type holds text.
inline bool isTextType(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }
/// Whether a type holds a number.
inline bool isNumericType(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float || t == FieldType::Currency
        || t == FieldType::Bcd;
}

} // namespace tcecv::dataset
