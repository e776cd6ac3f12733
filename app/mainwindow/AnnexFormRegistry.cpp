/*
 * Keeps a process-wide map from form class name to factory. Adding an empty factory removes the
 * name, and looking up an unknown name returns an empty factory.
 */
#include "AnnexFormRegistry.h"
#include <QHash>

namespace tcecv::app {

namespace {
QHash<QString, AnnexFormFactory> &registry()
{
    static QHash<QString, AnnexFormFactory> forms;
    return forms;
}
} // namespace

void AnnexFormRegistry::add(const QString &formClass, AnnexFormFactory factory)
{
    if (factory)
        registry().insert(formClass, std::move(factory));
    else
        registry().remove(formClass);
}

void AnnexFormRegistry::remove(const QString &formClass)
{
    registry().remove(formClass);
}

AnnexFormFactory AnnexFormRegistry::factory(const QString &formClass)
{
    return registry().value(formClass);
}

} // namespace tcecv::app
