#pragma once

#include "kit/prompts.h"
#include "qt_printers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

// Prompts for tests: installs itself while it lives, records every prompt shown
// and answers from a queue. A prompt that does not match the front of the queue,
// and answers left unused at the end, fail the test.
class ScriptedPrompts final : public kit::Prompts {
public:
    enum class Kind { Message, Question, Password, OpenFile, SaveFile };

    struct Shown {
        Kind kind;
        QString title;      // box title or dialog caption
        QStringList lines;  // message lines; for dialogs the label, folder or filter
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // The answers, in the order the prompts are expected.
    ScriptedPrompts& acknowledge();             // a message box, closed with OK
    ScriptedPrompts& answer(bool yes);          // a question
    ScriptedPrompts& type(const QString& text); // the password dialog
    ScriptedPrompts& openFile(const QString& file);
    ScriptedPrompts& saveFile(const QString& file);
    // The next wait shown (the archiver's) is cancelled at once; waits are
    // not prompts: without this they are recorded and run to their end.
    ScriptedPrompts& cancelProgress();
    // The lines of every wait shown, in order.
    const QList<QStringList>& progressShown() const { return progress_; }

    const QList<Shown>& shown() const { return shown_; }
    // The lines of every message box shown, in order.
    QList<QStringList> messages() const;
    bool pending() const { return !queue_.isEmpty(); }

    void message(const QString& title, const QStringList& lines) override;
    bool question(const QString& title, const QStringList& lines) override;
    QString password(const QString& caption, const QString& label) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) override;
    std::unique_ptr<Progress> progress(const QString& title, const QStringList& lines) override;

private:
    struct Answer {
        Kind kind;
        bool yes = false;
        QString text;
    };
    Answer take(const Shown& shown);

    QList<Shown> shown_;
    QList<QStringList> progress_;
    int cancels_ = 0;
    QList<Answer> queue_;
    kit::Prompts::Install install_;
};

const char* kindName(ScriptedPrompts::Kind kind);

} // namespace testing_support
