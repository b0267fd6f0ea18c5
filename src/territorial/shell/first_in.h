#pragma once

#include "kit/form.h"

#include "territorial/shell/installation.h"
#include "territorial/shell/state.h"

class QTableView;
class QStandardItemModel;

namespace territorial {

// First start: the subject of the Federation, chosen from srf.
class First_In : public kit::Form {
    Q_OBJECT
public:
    First_In(const QList<Subject>& subjects, State& state, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }

private:
    void confirm();

    State& state_;
    QTableView* grid_;
    QStandardItemModel* model_;
};

} // namespace territorial
