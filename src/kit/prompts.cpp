#include "kit/prompts.h"

#include <QDebug>

namespace kit {

namespace {

class RefusingPrompts final : public Prompts {
public:
    void message(const QString& title, const QStringList& lines) override
    {
        qWarning().noquote() << "no prompts installed:" << title << lines.join(u'\n');
    }
    bool question(const QString& title, const QStringList& lines) override
    {
        message(title, lines);
        return false;
    }
    QString password(const QString& caption, const QString&) override
    {
        message(caption, {});
        return {};
    }
    QString openFileName(const QString& caption, const QString&, const QString&) override
    {
        message(caption, {});
        return {};
    }
    QString saveFileName(const QString& caption, const QString&, const QString&) override
    {
        message(caption, {});
        return {};
    }
};

class NoProgress final : public Prompts::Progress {
public:
    bool cancelled() override { return false; }
};

} // namespace

Prompts::~Prompts() = default;
Prompts::Progress::~Progress() = default;

std::unique_ptr<Prompts::Progress> Prompts::progress(const QString&, const QStringList&)
{
    return std::make_unique<NoProgress>();
}

Prompts*& Prompts::installed()
{
    // The one process-wide hook: every layer reaches the user through it.
    static Prompts* prompts = nullptr;
    return prompts;
}

Prompts& Prompts::current()
{
    static RefusingPrompts refusing;
    Prompts* p = installed();
    return p ? *p : refusing;
}

Prompts::Install::Install(Prompts& prompts) : previous_(installed())
{
    installed() = &prompts;
}

Prompts::Install::~Install()
{
    installed() = previous_;
}

} // namespace kit
