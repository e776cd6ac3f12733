/*
 * Finds a field's position in fieldNames() by a case-insensitive scan, giving -1 when absent.
 */
#include "Pipeline.h"

namespace tcecv::report {

int Pipeline::fieldIndex(const QString& field) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace tcecv::report
