#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 24 (annual): the securities carried in the permanent assets, as the store of
/// typed values "CVIN13TC24.XML" of the year's data directory holds them.
class Anexo24 : public tcecv::frame::Annex {
public:
    explicit Anexo24(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The store's filter for the typed vínculo texts: exact group, and exact code when a group
    /// was typed too; empty (everything) when no group was typed.
    static QString vinculoFilter(const QString &vinGrupo, const QString &vinCodigo);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmAnexo24 = tcecv::frame::AnnexWindow<Anexo24>;

} // namespace tcecv::annexes
