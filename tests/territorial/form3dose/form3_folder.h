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

// A dbf folder laid out from the shipped data with one medical passport of 2007
// as the register leaves it for form 3-DOZ, and the built report library
// printing into a PDF file.
class Form3Folder : public ::testing::Test {
protected:
    void SetUp() override { work(); }

    void work(bool archived = false, const QVariantMap& card = {});
    QString dbf() const { return dir_->path() + QStringLiteral("/dbf"); }
    QString path(const QString& table) const { return dbf() + u'/' + table + QStringLiteral(".dbf"); }
    QString pdf() const { return dir_->path() + QStringLiteral("/print.pdf"); }

    QList<QVariantMap> rows(const QString& table) const;
    // The passport's record of a form table ("1", "2", or empty for table 3000).
    QVariantMap record(const QString& table, const QString& typ = {}) const;
    // Adds the passport's record with these cells.
    void add(const QString& table, const QString& typ, const QVariantMap& cells) const;
    // Sets the cells of the one reference row of s_dos.
    void setReference(const QVariantMap& doses) const;

    State state;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<kit::ReportLibrary> reports;
    QStringList said; // what the report library told the user
};

} // namespace territorial::test
