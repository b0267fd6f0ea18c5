#pragma once

#include "kit/program_folder.h"
#include "territorial/shell/exchange/transfer_import.h"

namespace territorial::exchange {

// The transfer archive of the earlier program generation: an ARJ archive whose
// tables lie under TMP\, the card as TMP\COMMON.DBF with TMP\COMMON.FPT, with no
// identity record and no register rows.
class EarlierImport {
public:
    // `arj` is the archiver to run (found on PATH when empty).
    explicit EarlierImport(kit::ProgramFolder folder, QString arj = {});

    TransferImport::Result importArchive(const QString& archiveFile) const;

private:
    // Runs the archiver in the program folder; false when it fails.
    bool run(const QStringList& arguments, QByteArray* listing) const;

    kit::ProgramFolder folder_;
    QString arj_;
};

} // namespace territorial::exchange
