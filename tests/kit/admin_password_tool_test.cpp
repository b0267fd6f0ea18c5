#include "kit/admin_password.h"
#include "temp_program_folder.h"

#include <QProcess>

#include <gtest/gtest.h>

#ifdef ADMIN_PASSWORD_TOOL

namespace {

// Each step feeds the tool its typed lines; the steps run in order on one folder.
struct Step {
    const char* typed;
    int exitCode;
    const char* matches; // the password that holds afterwards, "" for none
};

TEST(AdminPasswordTool, SetsAndChangesOnlyWithTheCurrentPassword)
{
    testing_support::TempProgramFolder dir;
    const Step steps[] = {
        {"\n\n", 1, ""},                        // empty password refused
        {"один\nдва\n", 1, ""},                 // the two entries differ
        {"первый\nпервый\n", 0, "первый"},      // first setting: no current password asked
        {"чужой\nвторой\nвторой\n", 1, "первый"}, // wrong current password
        {"первый\nвторой\nвторой\n", 0, "второй"},
        {"второй\n", 1, "второй"},              // input ends early
    };
    for (const Step& s : steps) {
        QProcess tool;
        tool.start(QStringLiteral(ADMIN_PASSWORD_TOOL), {dir.root()});
        ASSERT_TRUE(tool.waitForStarted());
        tool.write(s.typed);
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(-1));
        EXPECT_EQ(tool.exitCode(), s.exitCode) << s.typed << tool.readAllStandardOutput().toStdString();
        const kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
        const QString expected = QString::fromUtf8(s.matches);
        EXPECT_EQ(admin.isSet(), !expected.isEmpty()) << s.typed;
        if (!expected.isEmpty()) {
            EXPECT_TRUE(admin.matches(expected)) << s.typed;
        }
    }
}

} // namespace

#endif
