#pragma once
#include "annex_frame/AnnexContext.h"
#include "platform/dataset/ClientDataset.h"
#include <QString>

namespace tcecv::annexes {

/// Opens `dataset` on an installed procedure's call whose parameters IN_VINGRUPO and
/// IN_VINCODIGO take the vínculo texts as typed: the procedure compares them exactly.
void openVinculoProcedure(tcecv::dataset::ClientDataset &dataset, const QString &call,
                          const tcecv::frame::AnnexContext &context);

} // namespace tcecv::annexes
