#pragma once

#include "dbf/table.h"
#include "kit/form.h"

class QSpinBox;

namespace territorial {

struct State;

// "Структура дозиметрического контроля с расчетом доз": the passport's numbers
// of calculation groups, and the grids of the groups' period doses.
class PersStr : public kit::Form {
    Q_OBJECT
public:
    PersStr(State& state, const QString& dbfDir, QWidget* parent = nullptr);

protected:
    void onLeave() override;

private:
    void openGroups(bool external);

    State& state_;
    QString dbfDir_;
    dbf::Table common_;
    QSpinBox* numExt_ = nullptr;
    QSpinBox* numInt_ = nullptr;
};

void Pers_Str(State& state, const QString& dbfDir);

} // namespace territorial
