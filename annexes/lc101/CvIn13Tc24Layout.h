#pragma once
#include <QString>

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::annexes {

/// The record layout and index of the store "CVIN13TC24.XML" of annex 24: one record per
/// security, filled from the ledger's 333 accounts and completed by hand.
namespace CvIn13Tc24Layout {

inline const QString FileName = QStringLiteral("CVIN13TC24.XML");
inline const QString IndexName = QStringLiteral("INDICE");
inline const QString IndexFields = QStringLiteral("NMEMPRESA;NRTITULO");
/// What the file is, as messages name it.
inline const QString StoreName = QStringLiteral("arquivo de valores digitados do anexo 24");

/// Widths of the text fields.
constexpr int VinculoSize = 3;
constexpr int TituloSize = 10;
constexpr int EmpresaSize = 50;

/// The ledger's statements of the store's first fill: the opening entries (1 January) of the
/// 333 accounts per vínculo pair and account, then the year's other debits and credits.
QString openingStatement();
QString movementStatement();

/// Defines the store's fields on a closed dataset (replacing any it had).
void defineFields(tcecv::dataset::ClientDataset &ds);
/// Sets index "INDICE" as the only one and current.
void setIndex(tcecv::dataset::ClientDataset &ds);
/// VLSALDOATUAL := VLSALDOANTERIOR + VLINSCRICAO - VLBAIXA on the record being edited.
void updateClosingBalance(tcecv::dataset::ClientDataset &ds);
/// Makes an empty store file at `path` unless one exists.
void create(const QString &path);
/// Loads the store file at `path` into `ds` (fields defined here, index set); a file that cannot
/// be read is reported naming it and left as it is.
void loadFile(tcecv::dataset::ClientDataset &ds, const QString &path);
/// Loads the store file of `directory` (ending with a separator) as loadFile does; a missing
/// file is reported: the store is made by the annex's launch.
void load(tcecv::dataset::ClientDataset &ds, const QString &directory);

} // namespace CvIn13Tc24Layout

} // namespace tcecv::annexes
