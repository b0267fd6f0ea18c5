#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"
#include "territorial/shell/exchange/code_check.h"

namespace territorial::exchange {

// The test of a transfer archive before it is imported: its codes are checked
// into the error lists; nothing else of `dbf` changes.
class ArchiveTest {
public:
    struct Result {
        shared::Outcome outcome; // the refusal, or the closing message
        QStringList sender;   // "Данные переданы программой ..." once the sender is known
        CheckCounts counts;
        QStringList templates; // the error lists to print, in order
    };

    ArchiveTest(kit::ProgramFolder folder, kit::Archiver archiver);

    Result test(const QString& archiveFile) const;

private:
    kit::ProgramFolder folder_;
    kit::Archiver archiver_;
};

} // namespace territorial::exchange
