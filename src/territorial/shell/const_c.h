#pragma once

#include "dbf/table.h"

#include "territorial/shell/state.h"

#include <QDialog>

namespace territorial {

// Office constants: serv_C's fields, each written as it is edited.
class ConstC : public QDialog {
    Q_OBJECT
public:
    // Opens serv_C (throws dbf::Error) and writes the default post of the doctor
    // when it is empty.
    ConstC(const QString& dbfFolder, QWidget* parent = nullptr);
    ~ConstC() override;

private:
    QWidget* lineFor(QStringView field);
    QWidget* editFor(QStringView field);
    void write(QStringView field, const QString& text);

    dbf::Table serv_c_;
};

} // namespace territorial
