#pragma once

#include "kit/archive_stopped.h"
#include "kit/failure.h"
#include "kit/program_folder.h"

#include <QString>
#include <QStringList>

namespace shared {

// What an archive operation came to, with the lines the user is shown.
struct Outcome {
    enum class Kind {
        Done,      // the operation did what it was asked
        Refused,   // an archive or a request that the program does not take
        Failed,    // something broke on the way; the data are as they were
        Cancelled, // the user said no or chose no file
    };

    Kind kind = Kind::Done;
    QStringList lines;

    bool done() const { return kind == Kind::Done; }

    static Outcome success(QStringList lines) { return {Kind::Done, std::move(lines)}; }
    static Outcome refusal(QStringList lines) { return {Kind::Refused, std::move(lines)}; }
    static Outcome failure(QStringList lines) { return {Kind::Failed, std::move(lines)}; }
    static Outcome cancelled() { return {Kind::Cancelled, {}}; }

    // Runs an archive operation; whatever it throws becomes a failed outcome
    // headed by `head` and naming what broke (the office's own file, never a
    // working copy), and `tmp` is emptied. The archiver cancelled by the user
    // is a cancelled outcome: the operation changed nothing.
    template <typename Operation>
    static Outcome of(const kit::ProgramFolder& folder, const QString& head, Operation&& operation)
    {
        Outcome outcome;
        bool cancelled = false;
        const std::optional<kit::Failure> failed = kit::Failure::of([&] {
            try {
                outcome = operation();
            } catch (const kit::ArchiveStopped& stopped) {
                if (!stopped.cancelled())
                    throw;
                cancelled = true;
            }
        });
        if (!failed && !cancelled)
            return outcome;
        folder.tryClearTmp();
        if (cancelled)
            return {Kind::Cancelled, {head, QString(), QStringLiteral("Операция отменена, данные не изменены.")}};
        return failure(failedLines(folder, head, *failed));
    }

    // The import writes its copies in tmp\stage; the user knows them as the tables of dbf.
    static QString officeName(const kit::ProgramFolder& folder, const QString& file);
    // The failure's text with the office's name of its file.
    static QString failedText(const kit::ProgramFolder& folder, const kit::Failure& failed);
    static QStringList failedLines(const kit::ProgramFolder& folder, const QString& head, const kit::Failure& failed);
};

} // namespace shared
