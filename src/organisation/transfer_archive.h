#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"

#include <QString>
#include <QStringList>

namespace organisation {

// The transfer archive of one organisation-year, which ZOL-C's import takes in:
// under "tmp\" the organisation-year's rows of every table flagged exp_o (a
// table without such rows left out), with serv and serv_c; no register, no
// memo or index file.
class TransferArchive {
public:
    TransferArchive(kit::ProgramFolder folder, kit::Archiver archiver);

    // "archive/F106_m13.7z" for 781iQmp00013 in 2006: the code's last two
    // characters, so two organisations may be offered the same name.
    static QString offeredName(const QString& year, const QString& cod);

    // Empties tmp and writes the extracts into it, each table's rows sought by
    // whole year and code. Returns the names of the tables written.
    QStringList extract(const QString& year, const QString& cod) const;
    // Packs the extracts of tmp into `file` (any folder); a file there is
    // replaced only by a whole, tested archive. Then empties tmp as far as it
    // can: the archive is made once it is in place.
    void write(const QString& file) const;

private:
    kit::ProgramFolder folder_;
    kit::Archiver archiver_;
};

} // namespace organisation
