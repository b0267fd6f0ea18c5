#pragma once

#include "kit/report_library.h"
#include "territorial/shell/state.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace territorial::test {

inline QString s(const char* latin)
{
    return QString::fromLatin1(latin);
}

// A dbf folder laid out from the shipped data with one medical passport of 2005
// as the register leaves it, and the built report library printing into a PDF.
class EarlierFolder : public ::testing::Test {
protected:
    void SetUp() override { work(); }

    void work(bool archived = false, const QVariantMap& card = {});
    QString dbf() const { return dir_->path() + QStringLiteral("/dbf"); }
    QString path(const QString& table) const { return dbf() + u'/' + table + QStringLiteral(".dbf"); }
    QString pdf() const { return dir_->path() + QStringLiteral("/print.pdf"); }

    QList<QVariantMap> rows(const QString& table) const;
    // The passport's rows of dos3o by their codes ("10", "20"...).
    QVariantMap row(const QString& codes) const;
    // Appends a row to a table; year and cod of the passport unless given.
    void add(const QString& table, const QVariantMap& values) const;
    void addRow(const QString& typ, const QString& age, const QVariantMap& cells) const;

    State state;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<kit::ReportLibrary> reports;
    QStringList said;
};

} // namespace territorial::test
