#pragma once

// Prompts for a benchmark's forms: every message acknowledged, every question
// answered No, every file dialog cancelled, as a user who prints nothing.
#include "kit/prompts.h"

namespace bench_support {

class SilentPrompts final : public kit::Prompts {
public:
    void message(const QString&, const QStringList&) override {}
    bool question(const QString&, const QStringList&) override { return false; }
    QString password(const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

} // namespace bench_support
