#pragma once
#include <QString>

namespace tcecv::app {

/// One item of the instruction list: its caption and the notebook page it shows, both by year.
struct InstructionItem {
    QString captionUpTo2005;  ///< fiscal year 2005 or before
    QString captionAbove2005;
    QString pageUpTo2004;     ///< fiscal year 2004 or before
    QString pageAbove2004;
};

} // namespace tcecv::app
