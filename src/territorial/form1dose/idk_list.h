#pragma once

#include "dbf/table.h"
#include "kit/form.h"

class QStatusBar;
class QTableView;

namespace kit {
class TableModel;
}

namespace territorial {

struct State;

// "Персонал": the passport's staff under individual control of one kind of
// dose, each leading to his period doses.
class IdkList : public kit::Form {
    Q_OBJECT
public:
    // kind: "1" external, "2" internal.
    IdkList(State& state, const QString& dbfDir, const QString& kind, QWidget* parent = nullptr);

    QTableView* list() const { return view_; }

private:
    void openDoses();

    State& state_;
    int periods_ = 1;
    dbf::Table person_;
    dbf::Table doses_;
    kit::TableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
};

// The list with the status bar off.
void IDK(State& state, const QString& dbfDir, const QString& kind, QStatusBar* statusBar = nullptr);

} // namespace territorial
