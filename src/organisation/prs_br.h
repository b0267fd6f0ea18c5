#pragma once

#include "kit/form.h"

#include "dbf/table.h"

class QPushButton;
class QTableView;

namespace shared {
class PersonGrid;
}

namespace organisation {

struct PersonKind;
struct State;

// prs_br1 "Список персонала" and prs_br2 "Список граждан": the persons of the
// organisation-year in name order, added, deleted and opened in the editor.
// No close box; its exit refuses while a name the grid could take is empty.
class PrsBr : public kit::Form {
    Q_OBJECT
public:
    PrsBr(const State& state, const QString& dbfDir, const PersonKind& kind, QWidget* parent = nullptr);

    QTableView* grid() const;

protected:
    bool canLeave() override;

private:
    void add();
    void remove();
    void edit();
    void openEditor();

    const State& state_;
    const PersonKind& kind_;
    bool gm31 = false; // the editor works on a row just added
    dbf::Table pers_1_;
    dbf::Table person_;
    shared::PersonGrid* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* edit_ = nullptr;
};

void prs_br1(const State& state, const QString& dbfDir);
void prs_br2(const State& state, const QString& dbfDir);

} // namespace organisation
