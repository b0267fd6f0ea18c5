#pragma once

#include "shell_folder.h"

#include "territorial/shell/state.h"

#include "dbf/field.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace territorial::test {

// A program folder laid out from the shipped data with one passport of 2007 open
// as the register leaves it for the hub's sections.
class WorkingPassport : public ::testing::Test {
protected:
    // Adds the passport's card row (with `card` on top) and makes it the working passport.
    void work(const QString& cod, bool archived = false, const QVariantMap& card = {});
    // Works on a passport of its own, so the cases of a table do not meet.
    void workNext(bool archived = false, const QVariantMap& card = {});
    QVariantMap card() const;
    // The rows of the working passport in a table, in stored order.
    QList<QVariantMap> passportRows(const QString& table) const;
    // A table of another section, made here with its catalogue row when the
    // shipped data do not have it.
    void addTable(const QString& name, const QString& key, const QList<dbf::Field>& fields) const;
    void append(const QString& table, const QVariantMap& row) const { folder.append(table, row); }

    shell_testing::ShellFolder folder;
    State state;

private:
    int passports_ = 0;
};

} // namespace territorial::test
