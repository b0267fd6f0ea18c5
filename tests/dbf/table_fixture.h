#pragma once

#include "dbf/table.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The bytes of a TableTest::sampleFields() table: its header, a row, and a row's memo pointer.
inline constexpr int kSampleHeader = 32 + 5 * 32 + 1;
inline constexpr int kSampleRecord = 1 + 10 + 8 + 8 + 1 + 10;
inline constexpr int kSampleNoteAt = kSampleRecord - 10;

// Writes `text` over the memo pointer of row `row` (0 the first) of such a table.
inline void setMemoPointer(QByteArray& dbf, int row, const char* text)
{
    dbf.replace(kSampleHeader + row * kSampleRecord + kSampleNoteAt, 10, QByteArray(text).rightJustified(10, ' '));
}

// A fresh folder per test, and the raw bytes of the files in it.
class TableTest : public testing::Test {
protected:
    QString file(const QString& name) const { return dir_.filePath(name); }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    static void write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(data), data.size());
    }

    // Runs tests/dbf/dbf_tool.py with Debian's python3 (whose packages the tests use).
    static QByteArray tool(const QStringList& arguments)
    {
        QProcess p;
        const QString script = QStringLiteral(RADPASS_SOURCE_DIR "/tests/dbf/dbf_tool.py");
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), QStringLiteral("command -p python3 \"$@\""), QStringLiteral("sh"), script}
                    + arguments);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    // A table with a text, a number, a date, a logical and a memo field.
    static QList<dbf::Field> sampleFields()
    {
        return {{QStringLiteral("NAME"), 'C', 10, 0},
                {QStringLiteral("DOSE"), 'N', 8, 2},
                {QStringLiteral("BORN"), 'D', 8, 0},
                {QStringLiteral("OK"), 'L', 1, 0},
                {QStringLiteral("NOTE"), 'M', 10, 0}};
    }

    QTemporaryDir dir_;
};

#define EXPECT_DBF_ERROR(statement, fragment)                                                        \
    do {                                                                                             \
        try {                                                                                        \
            statement;                                                                               \
            ADD_FAILURE() << "no dbf::Error from " #statement;                                       \
        } catch (const dbf::Error& e) {                                                              \
            EXPECT_TRUE(e.text().contains(fragment)) << e.text().toStdString();                      \
        }                                                                                            \
    } while (false)
