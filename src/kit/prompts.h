#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace kit {

// Everything the programs ask the user goes through one installed Prompts: the
// program installs QtPrompts, tests a scripted one. Nothing else shows a
// message box or a file dialog.
class Prompts {
public:
    enum class Icon { Warning, Question };

    virtual ~Prompts();

    // The title of every message box: a blank, then each capital followed by a blank.
    static QString attentionTitle() { return QStringLiteral(" В Н И М А Н И Е "); }

    // A message box with one OK button; one line per entry of `lines`.
    virtual void message(const QString& title, const QStringList& lines) = 0;
    // A Yes/No box, Yes being the default; true for Yes.
    virtual bool question(const QString& title, const QStringList& lines) = 0;
    // A text typed without echo; whatever was typed, however the dialog was left.
    virtual QString password(const QString& caption, const QString& label) = 0;
    // A file chosen to open or to save; the empty text when cancelled.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) = 0;

    // A wait shown while outside work runs (the archiver), with "Отмена".
    class Progress {
    public:
        virtual ~Progress();
        // Lets the window breathe; true once the user has asked to stop.
        virtual bool cancelled() = 0;
    };
    // The wait for `lines`; by default none is shown and nothing is cancelled,
    // so that a headless run never blocks.
    virtual std::unique_ptr<Progress> progress(const QString& title, const QStringList& lines);

    // The installed prompts. With none installed every prompt is refused (No,
    // empty text) with a warning on stderr, so a headless run never blocks.
    static Prompts& current();

    // Installs prompts for its lifetime and puts the previous ones back.
    class Install {
    public:
        explicit Install(Prompts& prompts);
        ~Install();
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;

    private:
        Prompts* previous_;
    };

private:
    static Prompts*& installed();
};

} // namespace kit
