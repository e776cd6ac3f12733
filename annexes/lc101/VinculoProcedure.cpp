/*
 * Reruns a procedure call on a dataset with the context's vínculo group and code as its inputs.
 */
#include "VinculoProcedure.h"

namespace tcecv::annexes {

void openVinculoProcedure(tcecv::dataset::ClientDataset &dataset, const QString &call,
                          const tcecv::frame::AnnexContext &context)
{
    dataset.close();
    // Cleared so no parameter of an earlier call stays bound.
    dataset.clearParams();
    dataset.setCommandText(call);
    dataset.setParam(QStringLiteral("IN_VINGRUPO"), context.vinGrupo);
    dataset.setParam(QStringLiteral("IN_VINCODIGO"), context.vinCodigo);
    dataset.open();
}

} // namespace tcecv::annexes
