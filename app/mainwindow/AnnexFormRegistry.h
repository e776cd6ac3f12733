#pragma once
#include "DispatchRow.h"
#include <QString>

namespace tcecv::app {

/// The annex forms that are built, by class name; the dispatch table takes its factories here.
class AnnexFormRegistry {
public:
    /// Registers (or, with an empty factory, removes) the form of a class name.
    static void add(const QString &formClass, AnnexFormFactory factory);
    static void remove(const QString &formClass);
    /// The factory of a class name; empty when that form is not built.
    static AnnexFormFactory factory(const QString &formClass);
};

} // namespace tcecv::app
