#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>

namespace kit {
class AdminPassword;
}

namespace shared {

// A warning with one OK button; each text on its own line, empty ones included.
void sayOkLines(const QStringList& lines);
// A Yes/No question, Yes the default; true for Yes.
bool sayYNLines(const QStringList& lines);

template <typename... Lines>
    requires(sizeof...(Lines) >= 1 && sizeof...(Lines) <= 6 && (std::convertible_to<const Lines&, QStringView> && ...))
void SayOk(const Lines&... lines)
{
    sayOkLines(QStringList{QStringView(lines).toString()...});
}

template <typename... Lines>
    requires(sizeof...(Lines) >= 1 && sizeof...(Lines) <= 5 && (std::convertible_to<const Lines&, QStringView> && ...))
bool SayYN(const Lines&... lines)
{
    return sayYNLines(QStringList{QStringView(lines).toString()...});
}

// The administrator password dialog: leaves whatever was typed in g_pass (the
// empty text when nothing was), however the dialog was closed.
void PassWord(QString& g_pass);

// The callers' check after PassWord: true when g_pass is the installation's
// administrator password. Otherwise says why (no password set up, or the wrong
// one) and gives false. The typed text is wiped from g_pass at once, whatever the
// outcome, so that it does not stay in memory after the comparison.
bool adminPasswordAccepted(const kit::AdminPassword& admin, QString& g_pass);

} // namespace shared
