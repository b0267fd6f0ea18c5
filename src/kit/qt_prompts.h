#pragma once

#include "kit/prompts.h"

class QMessageBox;

namespace kit {

// The prompts of the running program: Qt message boxes and file dialogs, modal
// over the window they are opened from (kit::ownerWindow).
class QtPrompts final : public Prompts {
public:
    void message(const QString& title, const QStringList& lines) override;
    bool question(const QString& title, const QStringList& lines) override;
    QString password(const QString& caption, const QString& label) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) override;
    std::unique_ptr<Progress> progress(const QString& title, const QStringList& lines) override;

    // The boxes as shown, for a look at them without running them.
    static void setUpMessage(QMessageBox& box, const QString& title, const QStringList& lines);
    static void setUpQuestion(QMessageBox& box, const QString& title, const QStringList& lines);
};

} // namespace kit
