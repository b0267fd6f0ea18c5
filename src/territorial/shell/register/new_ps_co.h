#pragma once

#include "territorial/shell/register/register_hooks.h"

#include "kit/form.h"

class QComboBox;
class QLineEdit;

namespace kit {
class ProgramFolder;
}

namespace territorial {

struct State;
class Program;

// "Ввод новой организации (предприятия)": a new organisation with its first passport.
class NewPsCoForm : public kit::Form {
    Q_OBJECT
public:
    NewPsCoForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);

    // Shows the closing message when a passport was made.
    void done(int result) override;

private:
    void enter();

    State& state_;
    QString dbfDir_;
    bool made_ = false;
    QComboBox* year_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* name_ = nullptr;
};

void New_PsCO(State& state, const QString& dbfDir);

// The menu's new organisation: the form, then the register on the new organisation.
void New_PsTO(State& state, const kit::ProgramFolder& folder, const RegisterHooks& hooks);
// The new organisation of the menu, in the running program.
void New_PsTO(Program& program);

} // namespace territorial
