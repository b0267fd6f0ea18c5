#pragma once

#include "dbf/table.h"
#include "kit/form.h"

class QComboBox;

namespace territorial {

struct State;

// "Периодичность определения доз персонала": the passport's four periodicity
// codes, written when the form is left however it is left.
class PersPer : public kit::Form {
    Q_OBJECT
public:
    PersPer(State& state, const QString& dbfDir, QWidget* parent = nullptr);

protected:
    void onLeave() override;

private:
    State& state_;
    dbf::Table per_dose_;
    QList<QComboBox*> lists_;
};

void Pers_Per(State& state, const QString& dbfDir);

} // namespace territorial
