#pragma once

#include <QString>

namespace territorial {

// What the start does to the catalogue once the check passed.
class StartTables {
public:
    // Clears copy_o of the first row, in name order, whose file_n begins with each
    // of pers_1, person, patient, people, accident, dos3o, idk_ext, idk_int,
    // met_dosf and pers_ekv, so that a copied passport never takes those rows.
    // Reindexes the catalogue on file_n into dbf\F_TableD.idx. Does nothing when
    // the catalogue is missing. Throws dbf::Error.
    static void clearCopyFlags(const QString& dbfFolder);
};

} // namespace territorial
