#pragma once

#include "kit/file_error.h"

namespace kit {

// A file or folder of the program folder that cannot be found, made, copied,
// replaced or removed, or a path that leaves the folder.
class FolderError : public FileError {
public:
    using FileError::FileError;
};

} // namespace kit
