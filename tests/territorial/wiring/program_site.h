#pragma once

#include "mkdata/shipped_layout.h"
#include "territorial/shell/program.h"

#include <QDir>
#include <QTemporaryDir>

namespace territorial::test {

// A program folder laid out from the shipped data, and the first-start answers
// that fix its installation as district 0 of subject 05.
struct ProgramSite {
    ProgramSite()
    {
        mkdata::layOutProgramFolder(dir.path(), mkdata::Program::Territorial);
    }

    QString root() const { return dir.path(); }
    QString dbf() const { return dir.path() + QStringLiteral("/dbf"); }

    static void answerFirstStart(Program& program)
    {
        program.first_In = [](const QList<Subject>&, State& s) {
            s.gccodt = QStringLiteral("05");
            s.name_ter = QStringLiteral("Республика Дагестан");
        };
        program.first_NC = [](State& s) { s.codorg = 0; };
    }

    QTemporaryDir dir;
};

} // namespace territorial::test
