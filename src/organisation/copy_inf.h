#pragma once

#include "kit/form.h"

class QLineEdit;
class QPushButton;

namespace organisation {

struct State;
class OrgRegister;

// The copy of the register's current organisation-year to the previous or the
// current year under a new code.
class Copy_inf : public kit::Form {
    Q_OBJECT
public:
    Copy_inf(State& state, OrgRegister& reg, QWidget* parent = nullptr);
    ~Copy_inf() override;

    const QString& target() const { return target_; }

protected:
    void done(int result) override;

private:
    void choose(const QString& year);
    void copy();

    State& state_;
    OrgRegister& reg_;
    QString registerYear_;
    QString sourceYear_;
    QString sourceCod_;
    QString sourceName_;
    QString target_;
    bool copied_ = false;
    bool closed_ = false;
    QLineEdit* targetBox_ = nullptr;
    QLineEdit* name_ = nullptr;
};

} // namespace organisation
