#pragma once
#include "platform/db/ConnectionParams.h"
#include <QString>
#include <QTemporaryDir>

namespace tcecv::testing {

/// A program directory as an installation has it: Vorp.ini (local mode, year 2007) and the
/// year's database with the host schema and, unless asked otherwise, one CADCLI row.
/// VORP_DIR points at it for the object's life.
class Installation {
public:
    explicit Installation(bool withEntity = true);
    ~Installation();

    QString path(const QString &name) const;
    tcecv::db::ConnectionParams params() const { return m_params; }

private:
    QTemporaryDir m_dir;
    tcecv::db::ConnectionParams m_params;
};

} // namespace tcecv::testing
