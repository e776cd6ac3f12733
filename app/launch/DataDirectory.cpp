#include "RunnerLauncher.h"
#include "app/config/DirectoryResolver.h"

namespace tcecv::app {

// Apart from the launcher, whose window the batch program without GUI libraries does not link.
QString dataDirectory()
{
    try {
        return RETORNA_DIRETORIO(QStringLiteral("D"));
    } catch (const std::exception &) {
        return {}; // an annex that needs it says so when it runs
    }
}

} // namespace tcecv::app
