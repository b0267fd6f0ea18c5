#pragma once

#include "../medical_passport_folder.h"

namespace territorial::test {

// The folder with one medical passport of 2007.
class Form3Folder : public MedicalPassportFolder {
protected:
    Form3Folder() : MedicalPassportFolder(QStringLiteral("2007")) {}

    // The passport's record of a form table ("1", "2", or empty for table 3000).
    QVariantMap record(const QString& table, const QString& typ = {}) const;
    // Adds the passport's record with these cells.
    void add(const QString& table, const QString& typ, const QVariantMap& cells) const;
    // Sets the cells of the one reference row of s_dos.
    void setReference(const QVariantMap& doses) const;
};

} // namespace territorial::test
