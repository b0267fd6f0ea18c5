#pragma once

#include "kit/program_folder.h"

#include <functional>

namespace dbf {
class Table;
}

namespace organisation {

struct State;

// The register's transfer archive and the menu's backup and restore, each
// asking and telling through the prompts; any failure is said, leaves the old
// archive and the tables as they were, and the program goes on.

// Exp_File: the transfer archive of the organisation-year `gccodpr` of `gnyearw`.
void Exp_File(const kit::ProgramFolder& folder, const QString& gnyearw, const QString& gccodpr);
// The register's command: its question, then Exp_File with the register's
// `common` closed around it, so that every table can be opened alone.
void transferFromRegister(const kit::ProgramFolder& folder, const State& state, dbf::Table& common);
// 7za_Do: the backup archive\Arch_12.7z.
void za7_Do(const kit::ProgramFolder& folder);
// 7za_Re: the restore from it; `endPRG` ends the program once it is done.
void za7_Re(const kit::ProgramFolder& folder, const std::function<void(int)>& endPRG);

} // namespace organisation
