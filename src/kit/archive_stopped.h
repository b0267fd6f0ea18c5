#pragma once

#include "kit/file_error.h"

namespace kit {

// The archiver stopped before it finished: the user cancelled it, or it ran
// past its time limit. Not an ArchiveError, so that no caller takes it for a
// damaged or foreign archive.
class ArchiveStopped : public FileError {
public:
    ArchiveStopped(QString archive, QString message, bool cancelled)
        : FileError(std::move(archive), std::move(message)), cancelled_(cancelled)
    {
    }
    bool cancelled() const { return cancelled_; }

private:
    bool cancelled_;
};

} // namespace kit
