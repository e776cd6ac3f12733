#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 25 (annual): the year's commitments for works that do not become part of the
/// entity's property, their object split into description and location.
class Anexo25 : public tcecv::frame::Annex {
public:
    explicit Anexo25(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The statement; a typed group and code add exact conditions on bound parameters
    /// :VINGRUPO25 and :VINCODIGO25 (each independently, when typed).
    static QString statement(bool group, bool code);

    /// DESCRICAO and LOCALIZACAO of an object "description (location) ...".
    struct WorkText {
        QString descricao;
        QString localizacao;
    };
    static WorkText splitObject(const QString &produ);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;

private:
    void QREMPENHOSCalcFields(tcecv::dataset::ClientDataset &dataset) const;
};

using TFrmAnexo25 = tcecv::frame::AnnexWindow<Anexo25>;

} // namespace tcecv::annexes
