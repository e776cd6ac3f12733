/*
 * Builds DatasetError values: the constructor keeps the message both as the std::runtime_error
 * text and as a QString, and each factory fills in one fixed English message. fileProblem only
 * adds the flag that marks a user file that could not be read or written.
 */
#include "DatasetError.h"

namespace tcecv::dataset {

DatasetError::DatasetError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

DatasetError DatasetError::fileProblem(const QString &message)
{
    DatasetError e(message);
    // The flag is set on the returned copy; the constructor alone always leaves it false.
    e.m_fileProblem = true;
    return e;
}

DatasetError DatasetError::closedDataset()
{
    return DatasetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

DatasetError DatasetError::openDataset()
{
    return DatasetError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

DatasetError DatasetError::notEditing()
{
    return DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
}

DatasetError DatasetError::emptyDataset()
{
    return DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

DatasetError DatasetError::fieldNotFound(const QString &dataset, const QString &field)
{
    const QString text = QStringLiteral("Field '%1' not found").arg(field);
    // The translator takes the table name from the text before ": Field".
    return DatasetError(dataset.isEmpty() ? text : dataset + QStringLiteral(": ") + text);
}

DatasetError DatasetError::valueRequired(const QString &field)
{
    return DatasetError(QStringLiteral("Field '%1' must have a value").arg(field));
}

DatasetError DatasetError::invalidFloat(const QString &text)
{
    return DatasetError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

DatasetError DatasetError::invalidInteger(const QString &text)
{
    return DatasetError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

DatasetError DatasetError::invalidDate(const QString &text)
{
    return DatasetError(QStringLiteral("'%1' is not a valid date").arg(text));
}

DatasetError DatasetError::invalidBoolean(const QString &text)
{
    return DatasetError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

DatasetError DatasetError::outOfRange(const QString &value, const QString &field, const QString &low, const QString &high)
{
    // outOfRange("150", "IDADE", "0", "120") gives "150 is not a valid value for field 'IDADE'.
    // The allowed range is 0 to 120".
    return DatasetError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                            .arg(value, field, low, high));
}

} // namespace tcecv::dataset
