#pragma once

// Prompts for the benchmarks: every message closed, every question answered
// alike, no password and no file chosen.
#include "kit/prompts.h"

namespace bench_support {

class AnsweringPrompts final : public kit::Prompts {
public:
    explicit AnsweringPrompts(bool yes) : yes_(yes) {}
    void message(const QString&, const QStringList&) override {}
    bool question(const QString&, const QStringList&) override { return yes_; }
    QString password(const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }

private:
    bool yes_;
};

} // namespace bench_support
