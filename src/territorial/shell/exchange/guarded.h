#pragma once

#include "dbf/error.h"
#include "territorial/shell/exchange/exchange_folder.h"
#include "territorial/shell/exchange/outcome.h"

namespace territorial::exchange {

// Runs an archive operation; a store or archiver failure (both dbf::Error)
// becomes a failed outcome headed by `head` and naming what broke, and `tmp` is
// emptied.
template <typename Operation>
Outcome guarded(const ExchangeFolder& folder, const QString& head, Operation&& operation)
{
    QString reason;
    try {
        return operation();
    } catch (const dbf::Error& error) {
        reason = error.text();
    }
    folder.clearTmpQuietly();
    return Outcome::failure({head, QString(), reason});
}

} // namespace territorial::exchange
