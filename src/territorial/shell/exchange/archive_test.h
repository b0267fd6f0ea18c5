#pragma once

#include "territorial/shell/exchange/code_check.h"
#include "territorial/shell/exchange/exchange_folder.h"
#include "territorial/shell/exchange/outcome.h"
#include "territorial/shell/exchange/seven_zip.h"

namespace territorial::exchange {

// The test of a transfer archive before it is imported: its codes are checked
// into the error lists; nothing else of `dbf` changes.
class ArchiveTest {
public:
    struct Result {
        Outcome outcome;      // the refusal, or the closing message
        QStringList sender;   // "Данные переданы программой ..." once the sender is known
        CheckCounts counts;
        QStringList templates; // the error lists to print, in order
    };

    ArchiveTest(ExchangeFolder folder, SevenZip archiver);

    Result test(const QString& archiveFile) const;

private:
    ExchangeFolder folder_;
    SevenZip archiver_;
};

} // namespace territorial::exchange
