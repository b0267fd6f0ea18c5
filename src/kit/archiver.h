#pragma once

#include "kit/archive_tool.h"
#include "kit/program_folder.h"

#include <chrono>

namespace kit {

// The 7-Zip command-line archiver `7za`, taken from the program folder first,
// then from PATH. Started with an argument list (never a shell), its exit
// status read: any status but 0 is a failure, thrown as ArchiveError with
// what 7za said. Every pack writes a new archive as "<archive>.new", tests it
// when asked (PackCheck::Test) and only then renames it over the old one.
class Archiver final : public ArchiveTool {
public:
    explicit Archiver(const ProgramFolder& folder);
    // Uses this program instead of looking for one (tests, other builds).
    Archiver(const ProgramFolder& folder, QString program);

    // 7za runs under a wait with "Отмена" (Prompts::progress); a cancelled run,
    // or one that outlasts the limit, is killed and thrown as ArchiveStopped,
    // after which the operation changes nothing (a pack leaves the old archive).
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Far above what the tables of an office take to pack or unpack.
    static constexpr std::chrono::milliseconds kDefaultTimeLimit = std::chrono::minutes(30);

    // The executable, empty when none was found.
    QString program() const { return program_; }
    static QString locate(const ProgramFolder& folder);

    // The programs' own use: entries are program paths or masks ("tmp\serv.dbf",
    // "tmp\*.fpt", case ignored), packed from the program folder under their
    // relative names. A mask may match nothing; a named file must exist.
    void pack(const QString& archive, const QStringList& programPaths, PackCheck check = PackCheck::None) const;

    void pack(const QString& archive, const QString& workingFolder, const QStringList& entries,
              PackCheck check = PackCheck::None) const override;
    void extract(const QString& archive, const QString& into, const QStringList& entries = {}) const override;
    ArchiveListing list(const QString& archive) const override;
    void test(const QString& archive) const override;

    // Parses the output of "l -slt".
    static ArchiveListing parseListing(const QString& output);

private:
    QString run(const QString& archive, const QStringList& arguments, const QString& workingFolder) const;

    ProgramFolder folder_;
    QString program_;
    std::chrono::milliseconds timeLimit_ = kDefaultTimeLimit;
};

} // namespace kit
