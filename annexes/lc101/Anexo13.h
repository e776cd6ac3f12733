#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 13 (annual): the warehouse's stock items with a balance at the end of the month,
/// at their average price, as the installed procedure SPX_CV_IN13_TC13 gives them.
class Anexo13 : public tcecv::frame::Annex {
public:
    explicit Anexo13(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrAnalitico = dataset();

    /// The statement of qrAnalitico with its parameters DESTINO, INICIO and FIM.
    static QString procedureCall();
    /// The destination of a typed vínculo group: nine digits, zero-padded ("5" is 000000005);
    /// empty when nothing was typed. ConversionError when the text is not an integer.
    static QString destination(const QString &vinGrupo);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmAnexo13 = tcecv::frame::AnnexWindow<Anexo13>;

} // namespace tcecv::annexes
