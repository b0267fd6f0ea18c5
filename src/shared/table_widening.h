#pragma once

#include <QString>
#include <QStringList>

namespace shared {

// Brings an office's tables up to a new build's layouts (the tool widen-tables,
// which the folder's refresh runs before the program starts): a table whose
// fields are narrower than the shipped table's of the same name is rebuilt in
// the shipped layout with every row, written beside the old one, its rows
// counted, and only then put in its place; a crash leaves the old table or the
// new one. A table holding a field the shipped one lacks, or of another type,
// is left as it is. So is a narrower table that the start check would refuse
// (the store had to repair it to read it): widened, the repair would replace
// the rows a restore could still bring back.
struct TableWidening {
    QStringList widened; // the office's file names
    QStringList told;    // one line for each table left as it is, and why
    bool failed = false; // a narrower table stays narrower, or a folder could not be read

    static TableWidening run(const QString& shippedFolder, const QString& officeFolder);
};

} // namespace shared
