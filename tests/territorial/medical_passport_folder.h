#pragma once

#include "kit/report_library.h"
#include "territorial/shell/state.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace territorial::test {

// A field or table name.
inline QString s(const char* latin)
{
    return QString::fromLatin1(latin);
}

// A dbf folder laid out from the shipped data with one medical passport of the
// given year as the register leaves it for form 3-DOZ, and the built report
// library printing into a PDF file.
class MedicalPassportFolder : public ::testing::Test {
protected:
    explicit MedicalPassportFolder(QString year) : year_(std::move(year)) {}
    void SetUp() override { work(); }

    // Afresh: an editable passport, or an archived one; the card's fields as given.
    void work(bool archived = false, const QVariantMap& card = {});
    QString dbf() const { return dir_->path() + QStringLiteral("/dbf"); }
    QString path(const QString& table) const { return dbf() + u'/' + table + QStringLiteral(".dbf"); }
    QString pdf() const { return dir_->path() + QStringLiteral("/print.pdf"); }

    QList<QVariantMap> rows(const QString& table) const;

    State state;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<kit::ReportLibrary> reports;
    QStringList said; // what the report library told the user

private:
    QString year_;
};

} // namespace territorial::test
