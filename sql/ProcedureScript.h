#pragma once
#include <QString>
#include <QStringList>

namespace tcecv::sql {

/// The installation script of the program's stored procedures: "SET TERM ^ ;", one
/// CREATE OR ALTER PROCEDURE per procedure ending in "^", "SET TERM ; ^".
QString procedureScript();

/// The names of the procedures the script creates, in the order it creates them.
QStringList procedureNames();

} // namespace tcecv::sql
