#pragma once

#include "kit/file_error.h"

namespace kit {

// A failed or refused archive operation: names the archive and says why, with
// the archiver's own message where it gave one.
class ArchiveError : public FileError {
public:
    using FileError::FileError;
};

} // namespace kit
