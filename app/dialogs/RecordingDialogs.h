#pragma once
#include "Dialogs.h"
#include <QList>
#include <deque>

namespace tcecv::app {

/// Dialogs for tests: records everything shown and answers questions from a queue; a question
/// with no queued answer throws std::logic_error, so an unexpected question fails the test.
class RecordingDialogs : public Dialogs {
public:
    enum class Kind { Message, Question, QuestionWithCancel, Choice };

    /// One box as it was shown.
    struct Shown {
        Kind kind = Kind::Message;
        Icon icon = Icon::None;
        QString caption;
        QString text;
        QStringList buttons;
        int defaultIndex = -1;
    };

    /// Queues the answer to the next question or questionWithCancel.
    void enqueue(Answer answer) { m_answers.push_back(int(answer)); }
    /// Queues the button index (or -1) returned by the next choose.
    void enqueueChoice(int index) { m_answers.push_back(index); }
    bool hasPendingAnswers() const { return !m_answers.empty(); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear();

protected:
    void showMessage(Icon icon, const QString &caption, const QString &text) override;
    Answer askYesNo(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) override;
    Answer askYesNoCancel(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) override;
    int askChoice(const QString &caption, const QString &text, const QStringList &buttons, int defaultIndex,
                  Icon icon) override;

private:
    int next(const QString &text);

    QList<Shown> m_shown;
    std::deque<int> m_answers;
};

} // namespace tcecv::app
