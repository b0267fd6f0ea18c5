#include "scripted_prompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompts;

namespace {

TEST(ScriptedPrompts, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedPrompts prompts;
    prompts.answer(false).type(QStringLiteral("пароль")).openFile(QStringLiteral("/x/p07c0001.7z"));
    kit::Prompts& p = kit::Prompts::current();
    EXPECT_FALSE(p.question(QStringLiteral("t"), {QStringLiteral("a")}));
    EXPECT_EQ(p.password(QStringLiteral("c"), QStringLiteral("l")), QStringLiteral("пароль"));
    EXPECT_EQ(p.openFileName(QStringLiteral("o"), QStringLiteral("/x"), QStringLiteral("*.7z")), QStringLiteral("/x/p07c0001.7z"));
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown()[2].lines, (QStringList{QStringLiteral("/x"), QStringLiteral("*.7z")}));
    EXPECT_FALSE(prompts.pending());
}

TEST(ScriptedPrompts, FailsTheTestOnAnUnexpectedOrMissingPrompt)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            kit::Prompts::current().message(QStringLiteral("t"), {QStringLiteral("нежданное")});
        },
        "unexpected message prompt");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.answer(true);
            kit::Prompts::current().message(QStringLiteral("t"), {QStringLiteral("x")});
            prompts.acknowledge();
            kit::Prompts::current().message(QStringLiteral("t"), {QStringLiteral("y")});
        },
        "expected a question");
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompts prompts; prompts.acknowledge(); }, "never shown");
}

TEST(Prompts, WithNoneInstalledEverythingIsRefused)
{
    kit::Prompts& p = kit::Prompts::current();
    EXPECT_FALSE(p.question(QStringLiteral("t"), {QStringLiteral("?")}));
    EXPECT_EQ(p.password(QStringLiteral("c"), QStringLiteral("l")), QString());
    EXPECT_EQ(p.saveFileName(QStringLiteral("s"), QStringLiteral("a.7z"), QString()), QString());
}

} // namespace
