#pragma once
#include <QString>
#include <functional>

namespace tcecv::app {

/// The manual-entry windows that launches open before (annex 24) or instead of (education
/// annexes 08 and 09) an annex run; each is empty until its window is built.
struct ManualEntryHooks {
    /// Texts handed to the annex 24 manual entry.
    struct Annex24Texts {
        QString vinGrupo;   ///< as typed
        QString vinCodigo;  ///< as typed, untrimmed
        QString anexo;      ///< "24"
        QString ano;        ///< fiscal year
        QString mes;        ///< month, no leading zero
    };
    /// Prepares the annex 24 store; `edit` shows the window for editing, else the store is finished
    /// unseen. False (the reason shown) stops the launch.
    std::function<bool(bool edit, const Annex24Texts &texts)> annex24;
    /// Opens the manual entry of education annex `anexo` ("8" or "9") for year and month (decimal texts).
    std::function<void(const QString &anexo, const QString &ano, const QString &mes)> education0809;
};

} // namespace tcecv::app
