#pragma once

#include "dbf/table.h"

#include "kit/form.h"

namespace kit {
class FieldBinder;
}

namespace territorial {

// Office constants: serv_C's fields, each written as its box is left.
class ConstC : public kit::Form {
    Q_OBJECT
public:
    // Opens serv_C (throws dbf::Error) and writes the default post of the doctor
    // when it is empty.
    explicit ConstC(const QString& dbfFolder, QWidget* parent = nullptr);
    ~ConstC() override;

private:
    QWidget* bound(QWidget* editor, const QString& field);

    dbf::Table serv_c_;
    kit::FieldBinder* binder_;
};

} // namespace territorial
