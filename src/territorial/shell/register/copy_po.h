/*
 * Declares the copy form and Copy_po, which runs it modally. The form keeps references to State
 * and register, so both must outlive it.
 */
#pragma once

#include "kit/form.h"

class QLineEdit;
class QPushButton;

namespace territorial {

struct State;
class OrgRegister;

// "Копирование паспорта организации": the register's current passport to another year.
class CopyPoForm : public kit::Form {
    Q_OBJECT
public:
    CopyPoForm(State& state, OrgRegister& reg, QWidget* parent = nullptr);

    QString targetYear() const { return target_; }
    void done(int result) override;

private:
    void setTarget(const QString& year);
    void copy();

    State& state_;
    OrgRegister& reg_;
    QString target_;
    // Set by copy() from copyToYear's result; done() reads it to decide on the success message.
    bool made_ = false;
    QLineEdit* targetBox_ = nullptr;
    QLineEdit* name_ = nullptr;
};

void Copy_po(State& state, OrgRegister& reg);

} // namespace territorial
