#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::dataset {

/// A client dataset failure; what() carries the platform's English text that the
/// error translator recognises ("Field 'X' must have a value", ...).
class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString &message);
    QString message() const { return m_message; }

    /// A file of the user's data that could not be read or written, in Portuguese and naming the
    /// file: the user is warned, the file is kept as it is.
    static DatasetError fileProblem(const QString &message);
    bool isFileProblem() const { return m_fileProblem; }

    static DatasetError closedDataset();                 ///< "Cannot perform this operation on a closed dataset"
    static DatasetError openDataset();                   ///< "Cannot perform this operation on an open dataset"
    static DatasetError notEditing();                    ///< "Dataset not in edit or insert mode"
    static DatasetError emptyDataset();                  ///< "Cannot perform this operation on an empty dataset"
    static DatasetError fieldNotFound(const QString &dataset, const QString &field); ///< "<ds>: Field 'X' not found"
    static DatasetError valueRequired(const QString &field);                          ///< "Field 'X' must have a value"
    static DatasetError invalidFloat(const QString &text);                            ///< "'x' is not a valid floating point value"
    static DatasetError invalidInteger(const QString &text);                          ///< "'x' is not a valid integer value"
    static DatasetError invalidDate(const QString &text);                             ///< "'x' is not a valid date"
    static DatasetError invalidBoolean(const QString &text);                          ///< "'x' is not a valid boolean value"
    static DatasetError outOfRange(const QString &value, const QString &field, const QString &low,
                                   const QString &high); ///< "v is not a valid value for field 'F'. The allowed range is a to b"

private:
    QString m_message;
    bool m_fileProblem = false;
};

} // namespace tcecv::dataset
