#pragma once

// The rows of a table as python3-dbfread reads them, an independent reader:
// a blank number is a null there, not 0. Field names in lower case. Compiled into the test programs,
// which know where the sources lie.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace testing_support {

inline QList<QVariantMap> readByDbfread(const QString& path)
{
    QProcess p;
    const QString script = QStringLiteral(RADPASS_SOURCE_DIR "/tests/dbf/dbf_tool.py");
    // Debian's python3, whose packages the tests use.
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("command -p python3 \"$@\""),
                                        QStringLiteral("sh"), script, QStringLiteral("dump"), path});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QList<QVariantMap> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(u"rows").toArray()) {
        QVariantMap values; // field names in lower case
        const QJsonObject fields = row.toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key().toLower(), it.value().toVariant());
        rows << values;
    }
    return rows;
}

} // namespace testing_support
