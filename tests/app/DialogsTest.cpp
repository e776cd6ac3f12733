/*
 * Qt Test suite for two Dialogs implementations. RecordingDialogs answers from queued answers and
 * records every box it is asked to show. MessageBoxDialogs shows real QMessageBox windows. For the
 * real boxes, answerWith schedules a zero-delay timer before the blocking call. The box's own
 * event loop runs it, so the timer can copy what the active modal box shows into a Seen record and
 * then click a button by its text or press Escape.
 */
#include "app/dialogs/MessageBoxDialogs.h"
#include "app/dialogs/RecordingDialogs.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

using tcecv::app::Dialogs;
using tcecv::app::MessageBoxDialogs;
using tcecv::app::RecordingDialogs;

/// What a box looked like when it was answered.
struct Seen {
    QString title, text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class DialogsTest : public QObject {
    Q_OBJECT

private:
    // Answers the next message box by clicking the button with the given text.
    void answerWith(const QString &buttonText, Seen *seen)
    {
        // singleShot(0) makes this run inside the message box's event loop once the box is up. The
        // lambda copies buttonText and the seen pointer, so the Seen object must outlive the box.
        QTimer::singleShot(0, this, [=] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            // Only buttons visible to the box are recorded, so hidden standard buttons stay out of
            // the list.
            for (QAbstractButton *b : box->buttons())
                if (b->isVisibleTo(box))
                    seen->buttons << b->text();
            seen->buttons.sort(); // the platform style decides the order on screen
            if (box->defaultButton())
                seen->defaultButton = box->defaultButton()->text();
            // A button whose text matches wins. Only when none matches does the sentinel "<Esc>"
            // press Escape; any other unmatched text leaves the box open.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == buttonText) {
                    b->click();
                    return;
                }
            if (buttonText == QLatin1String("<Esc>"))
                QTest::keyClick(box, Qt::Key_Escape);
        });
    }

private slots:
    void recordingAnswersFromTheQueue()
    {
        RecordingDialogs d;
        // The queue holds exactly the answers that the question and the choice will take, in call
        // order. That is why nothing is pending afterwards.
        d.enqueue(Dialogs::Answer::No);
        d.enqueueChoice(2);
        d.information(QStringLiteral("Atenção"), QStringLiteral("Escolha o Mês Referente !"));
        QCOMPARE(d.question(QStringLiteral("ATENÇÃO"), QStringLiteral("Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?")),
                 Dialogs::Answer::No);
        QCOMPARE(d.choose(QStringLiteral("Escolha o Anexo!"), QStringLiteral("Qual o Anexo ?"),
                          {QStringLiteral("&Cancelar"), QStringLiteral("Anexo 0&8"), QStringLiteral("Anexo 0&9")}),
                 2);
        // shown() keeps one entry per call in order, information included, which gives three
        // entries here.
        QCOMPARE(d.shown().size(), 3);
        QCOMPARE(d.shown()[0].icon, Dialogs::Icon::Information);
        QCOMPARE(d.shown()[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(d.shown()[1].kind, RecordingDialogs::Kind::Question);
        QCOMPARE(d.shown()[1].defaultIndex, 1);
        QCOMPARE(d.shown()[2].buttons.last(), QStringLiteral("Anexo 0&9"));
        QVERIFY(!d.hasPendingAnswers());

        bool threw = false;
        try {
            d.question(QStringLiteral("Sair?"), QStringLiteral("Sair do TCE-CV?"));
        } catch (const std::logic_error &) {
            threw = true;
        }
        QVERIFY(threw); // an unexpected question is a test failure, not a silent answer
    }

    void messageBoxButtonsArePortuguese()
    {
        MessageBoxDialogs d;
        Seen seen;
        answerWith(QStringLiteral("Sim"), &seen);
        QCOMPARE(d.question(QStringLiteral("Sair?"), QStringLiteral("Sair do TCE-CV?")), Dialogs::Answer::Yes);
        QCOMPARE(seen.title, QStringLiteral("Sair?"));
        QCOMPARE(seen.text, QStringLiteral("Sair do TCE-CV?"));
        // The texts are sorted, so Não comes before Sim. A plain question defaults to Não.
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
        QCOMPARE(seen.defaultButton, QStringLiteral("Não"));
        QCOMPARE(seen.icon, QMessageBox::Question);

        seen = {};
        answerWith(QStringLiteral("<Esc>"), &seen);
        // With Yes passed as the default, Sim becomes the default button, yet Escape still answers
        // No.
        QCOMPARE(d.question(QStringLiteral("A"), QStringLiteral("B"), Dialogs::Answer::Yes), Dialogs::Answer::No);
        QCOMPARE(seen.defaultButton, QStringLiteral("Sim"));

        seen = {};
        answerWith(QStringLiteral("<Esc>"), &seen);
        // On a box that also has Cancelar, Escape answers Cancel.
        QCOMPARE(d.questionWithCancel(QStringLiteral("A"), QStringLiteral("B")), Dialogs::Answer::Cancel);
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Não"), QStringLiteral("Sim")}));

        seen = {};
        answerWith(QStringLiteral("Não"), &seen);
        QCOMPARE(d.questionWithCancel(QStringLiteral("A"), QStringLiteral("B")), Dialogs::Answer::No);

        seen = {};
        answerWith(QStringLiteral("OK"), &seen);
        // For a warning, only its single OK button and its warning icon are checked.
        d.warning(QStringLiteral("Atenção"), QStringLiteral("<b>150%</b>"));
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(seen.icon, QMessageBox::Warning);

        seen = {};
        answerWith(QStringLiteral("Anexo 0&8"), &seen);
        // choose returns the index of the clicked caption in the given list. The captions reach
        // the box with their ampersands as given.
        QCOMPARE(d.choose(QStringLiteral("Escolha o Anexo!"), QStringLiteral("Qual o Anexo ?"),
                          {QStringLiteral("&Cancelar"), QStringLiteral("Anexo 0&8"), QStringLiteral("Anexo 0&9")}),
                 1);
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("&Cancelar"), QStringLiteral("Anexo 0&8"),
                                            QStringLiteral("Anexo 0&9")}));

        // Escaping a choice returns -1 rather than the index of any button.
        answerWith(QStringLiteral("<Esc>"), &seen);
        QCOMPARE(d.choose(QStringLiteral("TCE - CV"), QStringLiteral("x"),
                          {QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")}),
                 -1);
    }
};

// QTEST_MAIN builds the application object the message boxes need and runs each private slot as a
// test.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
