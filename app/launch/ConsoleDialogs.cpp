/*
 * Implements the dialogs for a run with no window. Every message or question is printed to
 * standard error as "caption: text". Each question returns the default answer or index it was
 * given, without asking anything.
 */
#include "ConsoleDialogs.h"
#include <cstdio>

namespace tcecv::app {

namespace {
void print(const QString &caption, const QString &text)
{
    // Both strings are written as UTF-8; the icon and any choice buttons are never printed.
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
}
} // namespace

void ConsoleDialogs::showMessage(Icon, const QString &caption, const QString &text)
{
    print(caption, text);
}

Dialogs::Answer ConsoleDialogs::askYesNo(const QString &caption, const QString &text, Answer defaultAnswer, Icon)
{
    print(caption, text);
    // Yes/No/Cancel and the choice question follow the same rule, so a run without a window
    // behaves as if every default was accepted.
    return defaultAnswer;
}

Dialogs::Answer ConsoleDialogs::askYesNoCancel(const QString &caption, const QString &text, Answer defaultAnswer, Icon)
{
    print(caption, text);
    return defaultAnswer;
}

int ConsoleDialogs::askChoice(const QString &caption, const QString &text, const QStringList &, int defaultIndex, Icon)
{
    print(caption, text);
    return defaultIndex;
}

} // namespace tcecv::app
