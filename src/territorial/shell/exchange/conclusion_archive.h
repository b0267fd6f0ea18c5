#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"
#include "territorial/shell/exchange/passport_key.h"

namespace territorial::exchange {

// The conclusion archive archive/o<yy><type><last four>.7z: the stored
// conclusion text of one passport as its single entry tmp/ses98765.txt.
class ConclusionArchive {
public:
    ConclusionArchive(kit::ProgramFolder folder, kit::Archiver archiver);

    // A passport without a stored conclusion gives an empty text file.
    shared::Outcome write(const PassportKey& key) const;

private:
    kit::ProgramFolder folder_;
    kit::Archiver archiver_;
};

} // namespace territorial::exchange
