#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// The commitments of the year still unpaid at 31 December, by budget unit and creditor, as the
/// procedure SPX_CV_IN13_TC10 lists them: annex 10A the liquidated part (mode 'A', with the
/// covering bank account in a mandate's last year), annex 10B the part not liquidated ('B').
class RestosAPagar : public tcecv::frame::Annex {
public:
    /// The listing: 'A' processed, 'B' not processed.
    enum class Mode { Processados, NaoProcessados };

    RestosAPagar(const tcecv::frame::AnnexContext &context, Mode mode);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The procedure call; the mode and the vínculo texts are its parameters :MODO, :VINGRUPO and
    /// :VINCODIGO, bound as typed.
    static QString procedureCall();

    /// The built-in layout of either annex.
    static tcecv::report::ReportLayout layout(Mode mode);

protected:
    void compute() override;

private:
    Mode m_mode;
};

} // namespace tcecv::annexes
