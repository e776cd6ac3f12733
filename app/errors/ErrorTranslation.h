#pragma once
#include <QString>

namespace tcecv::app {

/// What the error handler shows for one error message.
struct ErrorTranslation {
    enum class Presentation {
        Nothing,        ///< empty message: nothing is shown
        StructureError, ///< message box captioned "ERRO DE ESTRUTURA", information icon
        Information,    ///< information dialog with an OK button
    };

    Presentation presentation = Presentation::Nothing;
    QString text; ///< the Portuguese text (or the message unchanged)
    int rule = 0; ///< number of the rule that matched, 1..20; 0 for an empty message

    /// Caption of the StructureError box.
    static QString structureCaption() { return QStringLiteral("ERRO DE ESTRUTURA"); }
};

} // namespace tcecv::app
