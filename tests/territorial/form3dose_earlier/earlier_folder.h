#pragma once

#include "../medical_passport_folder.h"

namespace territorial::test {

// The folder with one medical passport of 2005, the earlier form 3-DOZ's.
class EarlierFolder : public MedicalPassportFolder {
protected:
    EarlierFolder() : MedicalPassportFolder(QStringLiteral("2005")) {}

    // The passport's rows of dos3o by their codes ("10", "20"...).
    QVariantMap row(const QString& codes) const;
    // Appends a row to a table; year and cod of the passport unless given.
    void add(const QString& table, const QVariantMap& values) const;
    void addRow(const QString& typ, const QString& age, const QVariantMap& cells) const;
};

} // namespace territorial::test
