#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace tcecv::testing {

/// Expected report lines or result rows written as rows of UTF-8 texts.
inline QList<QStringList> table(std::initializer_list<std::initializer_list<const char *>> rows)
{
    QList<QStringList> result;
    for (const auto &row : rows) {
        QStringList r;
        for (const char *v : row)
            r << QString::fromUtf8(v);
        result << r;
    }
    return result;
}

} // namespace tcecv::testing
