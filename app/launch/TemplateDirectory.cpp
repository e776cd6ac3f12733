/*
 * Reads Vorp.ini on every call, validates it and resolves the "RTM" directory from it.
 */
#include "TemplateDirectory.h"
#include "app/config/DirectoryResolver.h"
#include "app/config/VorpConfig.h"

namespace tcecv::app {

QString templateDirectory()
{
    const VorpConfig config = VorpConfig::loadDefault();
    config.validate();
    return resolveDirectory(config, QStringLiteral("RTM"));
}

} // namespace tcecv::app
