#pragma once

#include "kit/file_error.h"

namespace kit {

// A refused or failed change of the administrator password: names the key
// file and says why.
class PasswordError : public FileError {
public:
    using FileError::FileError;
};

} // namespace kit
