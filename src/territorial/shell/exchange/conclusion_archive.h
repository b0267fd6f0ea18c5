#pragma once

#include "territorial/shell/exchange/exchange_folder.h"
#include "territorial/shell/exchange/outcome.h"
#include "territorial/shell/exchange/passport_key.h"
#include "territorial/shell/exchange/seven_zip.h"

namespace territorial::exchange {

// The conclusion archive archive/o<yy><type><last four>.7z: the stored
// conclusion text of one passport as its single entry tmp/ses98765.txt.
class ConclusionArchive {
public:
    ConclusionArchive(ExchangeFolder folder, SevenZip archiver);

    // A passport without a stored conclusion gives an empty text file.
    Outcome write(const PassportKey& key) const;

private:
    ExchangeFolder folder_;
    SevenZip archiver_;
};

} // namespace territorial::exchange
