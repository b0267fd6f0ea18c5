#pragma once

#include "dbf/error.h"

namespace kit {

// A failed or refused archive operation: names the archive and says why, with
// the archiver's own message where it gave one.
class ArchiveError : public dbf::Error {
public:
    using dbf::Error::Error;
};

} // namespace kit
