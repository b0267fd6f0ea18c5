#pragma once

#include "dbf/table.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace territorial::test {

// A dbf folder holding the register's tables, a catalogue and two tables of
// passport rows: `person` (copied and deleted, with a memo) and `w_type`
// (neither), so that what the catalogue says can be seen in the results.
class RegisterFixture : public ::testing::Test {
protected:
    void SetUp() override;

    QString dbf() const { return dir_.path() + QStringLiteral("/dbf"); }
    QString wrk() const { return dir_.path() + QStringLiteral("/wrk"); }
    QString path(const QString& table) const { return dbf() + u'/' + table + QStringLiteral(".dbf"); }

    static const QString& installation();

    // A passport with its register and card rows.
    void addPassport(const QString& year, const QString& cod, const QString& shortName, bool archived = false);
    void addRow(const QString& table, const QVariantMap& values);
    // Rows of a table meeting the condition, as maps, in stored order.
    QList<QVariantMap> rows(const QString& table, const dbf::Table::Condition& condition = {}) const;
    QList<QVariantMap> passportRows(const QString& table, const QString& year, const QString& cod) const;
    void setCatalogueFlags(const QString& table, bool copy, bool del);

    QTemporaryDir dir_;
};

} // namespace territorial::test
