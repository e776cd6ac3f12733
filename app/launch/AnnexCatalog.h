#pragma once
#include "annex_frame/AnnexRunner.h"
#include <QString>

namespace tcecv::app {

/// The annex forms that are built, by form class, and how to run each one.
class AnnexCatalog {
public:
    /// The run of a form class; null when that annex has no form yet.
    static const tcecv::frame::AnnexRun *find(const QString &formClass);
};

} // namespace tcecv::app
