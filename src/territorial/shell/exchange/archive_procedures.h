#pragma once

#include <QString>

#include <functional>

namespace dbf {
class Table;
}

namespace territorial {

// What the archive procedures take from the running program.
struct ExchangeContext {
    QString programFolder;
    // RunRep of the report library with a template path ("dbf\comm_err.sab") and mode 1.
    std::function<void(const QString& templatePath)> runRep;
    // EndPRG: ends the menu wait with a code once the action has returned.
    std::function<void(int code)> endPRG;
    // The start's integrity check failed (gm3): no backup may replace the good one.
    bool startCheckFailed = false;
};

// The menu's, the register's and the hub's archive commands. Each asks and tells
// the user through the prompts and leaves the data as they were on any failure.

// Transfer archive of the open passport, from the register's open all_org2.
void Exp_PspO(const ExchangeContext& context, const QString& gnyearw, const QString& gccodpr, dbf::Table& all_org2);
// Transfer archive of every passport of the year shown by the register.
void Exp_YCO(const ExchangeContext& context, const QString& gnyearw, dbf::Table& all_org2);
// Conclusion archive of the open passport.
void Exp_CO(const ExchangeContext& context, const QString& gnyearw, const QString& gccodpr);

// Import of an organisation's archive; on success the passport's key and short
// name are left in gcstrf and sh_name and the wait ends with 1.
void In_PspCO(const ExchangeContext& context, QString& gcstrf, QString& sh_name);
// Import of a territorial year archive, behind the administrator password.
void In_YCO(const ExchangeContext& context, QString& g_pass);
// Import of the earlier ARJ transfer archive.
void In_Pold(const ExchangeContext& context, QString& gcstrf, QString& sh_name);

// Archive test of a transfer archive, with the prints of the error lists.
void Tst_Info(const ExchangeContext& context);
// The register's check of the year's codes ("Проверка"): the question, then
// `showWholeYear` (the register shows every passport of the year), the check
// and the prints.
void checkYearCodes(
    const ExchangeContext& context, const QString& gnyearw, const std::function<void()>& showWholeYear = {});

// Backup of the tables, and their restore, after which the program ends.
void Arch_DoT(const ExchangeContext& context);
void Arch_ReT(const ExchangeContext& context);

} // namespace territorial
