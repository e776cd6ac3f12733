/*
 * A test double for Dialogs: every call appends a Shown record with the buttons a real box would
 * show. Each question then pops the next queued integer, converted to an Answer where needed.
 */
#include "RecordingDialogs.h"
#include <stdexcept>

namespace tcecv::app {

QStringList RecordingDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

void RecordingDialogs::clear()
{
    m_shown.clear();
    m_answers.clear();
}

int RecordingDialogs::next(const QString &text)
{
    // Throws before anything is popped; the Shown record was already appended, so the test can
    // still see the question.
    if (m_answers.empty())
        throw std::logic_error(("unexpected question: " + text).toStdString());
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void RecordingDialogs::showMessage(Icon icon, const QString &caption, const QString &text)
{
    // Messages consume no queued answer.
    m_shown.append({Kind::Message, icon, caption, text, {QStringLiteral("OK")}, 0});
}

Dialogs::Answer RecordingDialogs::askYesNo(const QString &caption, const QString &text, Answer defaultAnswer,
                                           Icon icon)
{
    m_shown.append({Kind::Question, icon, caption, text, {QStringLiteral("Sim"), QStringLiteral("Não")},
                    defaultAnswer == Answer::Yes ? 0 : 1});
    return Answer(next(text));
}

Dialogs::Answer RecordingDialogs::askYesNoCancel(const QString &caption, const QString &text,
                                                     Answer defaultAnswer, Icon icon)
{
    m_shown.append({Kind::QuestionWithCancel, icon, caption, text,
                    {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, int(defaultAnswer)});
    return Answer(next(text));
}

int RecordingDialogs::askChoice(const QString &caption, const QString &text, const QStringList &buttons,
                             int defaultIndex, Icon icon)
{
    m_shown.append({Kind::Choice, icon, caption, text, buttons, defaultIndex});
    return next(text);
}

} // namespace tcecv::app
