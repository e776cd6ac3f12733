#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tcecv::report {

/// Cursor over the rows of one dataset, as the report engine sees it.
/// Field names are matched case-insensitively; a field the pipeline lacks reads as null.
/// The engine only moves the main pipeline and sub-report pipelines; any other pipeline
/// (for instance a single-row one) is read at whatever row it stands on.
class Pipeline {
public:
    virtual ~Pipeline() = default;

    virtual QString name() const = 0;
    /// Static field list, available without opening data (for designers).
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    /// Whether row `row` exists. A pipeline whose rows are still arriving answers as soon as that
    /// row is in, where rowCount() would wait for the last one: the engine walks the main
    /// pipeline with it.
    virtual bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    /// Current row, 0-based; equals rowCount() past the last row.
    virtual int position() const = 0;
    virtual void seek(int row) = 0;
    /// Index of a field, -1 when the pipeline lacks it.
    virtual int fieldIndex(const QString& field) const;
    /// Value of the current row (integers as qlonglong, money as dataset::Currency, floating values as
    /// double, dates as QDate/QDateTime, memos as QString); null when past the end or when index is -1.
    virtual QVariant value(int index) const = 0;

    QVariant value(const QString& field) const { return value(fieldIndex(field)); }
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    void first() { seek(0); }
    void next() { seek(position() + 1); }
    bool eof() const { return position() >= rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }
};

} // namespace tcecv::report
