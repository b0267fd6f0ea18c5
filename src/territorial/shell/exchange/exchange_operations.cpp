#include "territorial/shell/exchange/exchange_operations.h"

#include "territorial/shell/program.h"

namespace territorial {

ExchangeContext exchangeContext(Program& program)
{
    return {program.root(), [&program](const QString& templatePath) { program.reports().RunRep(templatePath, 1); },
        [&program](int code) { program.EndPRG(code); }, program.state().gm3};
}

} // namespace territorial
