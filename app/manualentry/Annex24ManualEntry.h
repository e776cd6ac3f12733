#pragma once
#include <QString>

class QWidget;

namespace tcecv::db {
class Connection;
}

namespace tcecv::app {

/// The manual-entry step of an annex 24 launch: the store "CVIN13TC24.XML" of the data directory
/// prepared (made and filled from the ledger while empty) with the launch's vínculo texts, annex,
/// year and month; with `edit` the window "Digitação de Informações" shown modally, else the
/// store finished unseen. Returns false, the error shown, when the store could not be prepared:
/// the launch stops there.
bool openAnnex24ManualEntry(bool edit, const QString &vinGrupo, const QString &vinCodigo, const QString &anexo,
                            const QString &ano, const QString &mes, QWidget *parent);

/// The same preparation without a window, for runs with nobody to type: errors are thrown.
void prepareAnnex24Store(const QString &directory, tcecv::db::Connection &connection);

} // namespace tcecv::app
