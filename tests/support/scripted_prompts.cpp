#include "scripted_prompts.h"

#include <gtest/gtest.h>

namespace testing_support {

const char* kindName(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Message: return "message";
    case ScriptedPrompts::Kind::Question: return "question";
    case ScriptedPrompts::Kind::Password: return "password";
    case ScriptedPrompts::Kind::OpenFile: return "open file";
    case ScriptedPrompts::Kind::SaveFile: return "save file";
    }
    return "?";
}

namespace {

class ScriptedProgress final : public kit::Prompts::Progress {
public:
    explicit ScriptedProgress(bool cancel) : cancel_(cancel) {}
    bool cancelled() override { return cancel_; }

private:
    bool cancel_;
};

} // namespace

ScriptedPrompts::ScriptedPrompts() : install_(*this) {}

ScriptedPrompts::~ScriptedPrompts()
{
    for (const Answer& a : queue_)
        ADD_FAILURE() << "expected a " << kindName(a.kind) << " prompt that was never shown";
    if (cancels_ > 0)
        ADD_FAILURE() << "expected a wait to cancel that was never shown";
}

ScriptedPrompts& ScriptedPrompts::cancelProgress()
{
    ++cancels_;
    return *this;
}

std::unique_ptr<kit::Prompts::Progress> ScriptedPrompts::progress(const QString&, const QStringList& lines)
{
    progress_.append(lines);
    const bool cancel = cancels_ > 0;
    if (cancel)
        --cancels_;
    return std::make_unique<ScriptedProgress>(cancel);
}

ScriptedPrompts& ScriptedPrompts::acknowledge()
{
    queue_.append({Kind::Message});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answer(bool yes)
{
    queue_.append({Kind::Question, yes});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::type(const QString& text)
{
    queue_.append({Kind::Password, false, text});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::openFile(const QString& file)
{
    queue_.append({Kind::OpenFile, false, file});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::saveFile(const QString& file)
{
    queue_.append({Kind::SaveFile, false, file});
    return *this;
}

QList<QStringList> ScriptedPrompts::messages() const
{
    QList<QStringList> out;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message)
            out.append(s.lines);
    return out;
}

ScriptedPrompts::Answer ScriptedPrompts::take(const Shown& shown)
{
    shown_.append(shown);
    if (queue_.isEmpty() || queue_.front().kind != shown.kind) {
        ADD_FAILURE() << "unexpected " << kindName(shown.kind) << " prompt \""
                      << shown.title.toStdString() << "\": " << shown.lines.join(u'|').toStdString()
                      << (queue_.isEmpty() ? std::string(" (no answer queued)")
                                           : std::string(" (expected a ") + kindName(queue_.front().kind) + ")");
        // The expected answer goes too, so that one slip fails once, not at every later prompt.
        if (!queue_.isEmpty())
            queue_.removeFirst();
        return {shown.kind};
    }
    return queue_.takeFirst();
}

void ScriptedPrompts::message(const QString& title, const QStringList& lines)
{
    take({Kind::Message, title, lines});
}

bool ScriptedPrompts::question(const QString& title, const QStringList& lines)
{
    return take({Kind::Question, title, lines}).yes;
}

QString ScriptedPrompts::password(const QString& caption, const QString& label)
{
    return take({Kind::Password, caption, {label}}).text;
}

QString ScriptedPrompts::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return take({Kind::OpenFile, caption, {folder, filter}}).text;
}

QString ScriptedPrompts::saveFileName(const QString& caption, const QString& proposed, const QString& filter)
{
    return take({Kind::SaveFile, caption, {proposed, filter}}).text;
}

} // namespace testing_support
