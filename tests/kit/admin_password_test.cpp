#include "kit/admin_password.h"

#include "kit/password_error.h"
#include "temp_program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::TempProgramFolder;

namespace {

TEST(Pbkdf2, MatchesPublishedVectors)
{
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    } cases[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::AdminPassword::derivedKey(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex)) << c.iterations;
}

TEST(AdminPassword, NothingMatchesUntilOneIsSet)
{
    TempProgramFolder dir;
    const kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    EXPECT_FALSE(admin.isSet());
    EXPECT_FALSE(admin.matches(QString()));
    EXPECT_FALSE(admin.matches(QStringLiteral("admin")));
    EXPECT_THROW(kit::AdminPassword(admin).set(QString(), 10), kit::PasswordError);
    EXPECT_FALSE(admin.isSet());
}

TEST(AdminPassword, StoresASaltedHashOutsideTheTables)
{
    TempProgramFolder dir;
    kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    EXPECT_EQ(admin.file(), dir.file(QStringLiteral("admin.key")));
    admin.set(QStringLiteral("Пароль-1"), 1000);
    ASSERT_TRUE(admin.isSet());
    EXPECT_TRUE(admin.matches(QStringLiteral("Пароль-1")));
    for (const QString& wrong : {QString(), QStringLiteral("пароль-1"), QStringLiteral("Пароль-1 "), QStringLiteral("Пароль")})
        EXPECT_FALSE(admin.matches(wrong)) << wrong.toStdString();

    const QByteArray stored = TempProgramFolder::read(admin.file());
    EXPECT_FALSE(stored.contains(QStringLiteral("Пароль-1").toUtf8()));
    const QString firstSalt = QSettings(admin.file(), QSettings::IniFormat).value(QStringLiteral("admin/salt")).toString();

    // The same password again gets a new salt, and a change replaces the old one.
    admin.set(QStringLiteral("Пароль-1"), 1000);
    EXPECT_NE(QSettings(admin.file(), QSettings::IniFormat).value(QStringLiteral("admin/salt")).toString(), firstSalt);
    admin.set(QStringLiteral("другой"), 1000);
    EXPECT_FALSE(admin.matches(QStringLiteral("Пароль-1")));
    EXPECT_TRUE(admin.matches(QStringLiteral("другой")));
    EXPECT_EQ(QFile::permissions(admin.file()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// A key file as an earlier version wrote it (the last vector above, cut to 32 bytes).
TEST(AdminPassword, AKeyStoredEarlierStillMatches)
{
    TempProgramFolder dir;
    const kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    {
        QSettings settings(admin.file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("admin/salt"), QString::fromLatin1(QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt").toBase64()));
        settings.setValue(QStringLiteral("admin/hash"),
                          QString::fromLatin1(QByteArray::fromHex("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1").toBase64()));
        settings.setValue(QStringLiteral("admin/iterations"), 4096);
    }
    EXPECT_TRUE(admin.matches(QStringLiteral("passwordPASSWORDpassword")));
    EXPECT_FALSE(admin.matches(QStringLiteral("passwordPASSWORDpasswor")));
}

TEST(AdminPassword, TheKeyIsOwnerOnlyWhateverTheUmaskAndTheFileBefore)
{
    TempProgramFolder dir;
    kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    {
        QFile earlier(admin.file());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        ASSERT_TRUE(earlier.setPermissions(QFileDevice::Permissions(0x6666))); // rw for everyone
    }
    const mode_t mask = umask(0);
    admin.set(QStringLiteral("secret"), 1000);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(admin.file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(admin.matches(QStringLiteral("secret")));
}

TEST(AdminPassword, TheKeyIsNeverWrittenThroughALinkLaidBesideIt)
{
    TempProgramFolder dir;
    kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    const QString elsewhere = dir.write(QStringLiteral("wrk/readable"), "others read this");
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::link(elsewhere, admin.file() + QStringLiteral(".new~")));
    admin.set(QStringLiteral("secret"), 1000);
    EXPECT_EQ(TempProgramFolder::read(elsewhere), QByteArray("others read this"));
    EXPECT_FALSE(QFileInfo(admin.file()).isSymLink());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(admin.file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(admin.matches(QStringLiteral("secret")));
}

TEST(AdminPassword, ADamagedSettingMatchesNothing)
{
    TempProgramFolder dir;
    kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    admin.set(QStringLiteral("secret"), 1000);
    QSettings(admin.file(), QSettings::IniFormat).setValue(QStringLiteral("admin/hash"), QStringLiteral("short"));
    EXPECT_FALSE(admin.isSet());
    EXPECT_FALSE(admin.matches(QStringLiteral("secret")));
}

} // namespace
