#pragma once

#include <QString>

#include <functional>

namespace territorial {

class Program;

// The operations that the menu starts. Each forms issue plugs its operation in
// here (see defaultOperations); until then an entry says it is not available.
struct Operations {
    using Operation = std::function<void(Program&)>;

    Operation Arch_DoT; // backup of the tables
    Operation Arch_ReT; // restore from the backup; ends the program when it has restored
    Operation Br_PspTO; // register of organisations
    Operation New_PsTO; // new organisation and its first passport
    Operation Tst_Info; // test of a transfer archive
    Operation In_PspCO; // import of a transfer archive

    // An operation that tells the user, by the menu entry's text, that it is not there yet.
    static Operation notYet(const QString& entry);
};

// The operations of this build of the program.
Operations defaultOperations();

} // namespace territorial
