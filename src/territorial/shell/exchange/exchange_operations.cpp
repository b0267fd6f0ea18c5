#include "territorial/shell/exchange/exchange_operations.h"

#include "territorial/shell/operations.h"
#include "territorial/shell/program.h"

namespace territorial {

ExchangeContext exchangeContext(Program& program)
{
    return {program.root(), [&program](const QString& templatePath) { program.reports().RunRep(templatePath, 1); },
        [&program](int code) { program.EndPRG(code); }, program.state().gm3};
}

void plugExchangeOperations(Operations& operations)
{
    operations.Arch_DoT = [](Program& program) { Arch_DoT(exchangeContext(program)); };
    operations.Arch_ReT = [](Program& program) { Arch_ReT(exchangeContext(program)); };
    operations.Tst_Info = [](Program& program) { Tst_Info(exchangeContext(program)); };
    operations.In_PspCO = [](Program& program) {
        In_PspCO(exchangeContext(program), program.state().gcstrf, program.state().sh_name);
    };
}

} // namespace territorial
