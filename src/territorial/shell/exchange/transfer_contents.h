#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "territorial/shell/catalogue.h"

#include <optional>

namespace territorial::exchange {

// The identity record of an unpacked transfer archive, blanks cut.
struct Identity {
    QString prg_n;
    QString ver;
    QString inf1;
};

// What a transfer archive holds once it is unpacked into `tmp`.
class TransferContents {
public:
    enum class Unpacked {
        Taken,   // the expected files are in tmp
        Damaged, // not a readable 7z archive
        Foreign, // a whole archive holding anything but plain files under tmp
    };

    // Empties `tmp` and takes into it, from the archive's `tmp` entries, only the
    // files of the catalogue's tables, of the register, `serv` and `serv_c` (with
    // their memo files), named in lower case. Leaves `tmp` empty unless Taken.
    static Unpacked unpack(const kit::ProgramFolder& folder, const kit::Archiver& archiver, const QString& archiveFile,
        const QList<shared::CatalogueRow>& catalogue);

    // The identity record; none when `tmp\serv.dbf` is missing or unreadable.
    static std::optional<Identity> identity(const kit::ProgramFolder& folder);
    // The unpacked table `name` (no extension); empty when the archive had none.
    static QString table(const kit::ProgramFolder& folder, const QString& name);
};

} // namespace territorial::exchange
