#pragma once

#include "dbf/table.h"
#include "kit/form.h"

class QCheckBox;
class QTabWidget;

namespace kit {
class FieldBinder;
class RowFrame;
class RowGrid;
}

namespace territorial {

struct State;

// "Разрешительные документы и нормативы": the passport's licences and
// sanitary-epidemiological conclusions, and the four norm flags of the card
// that open section 2. No close box; left only through its exit button.
class EdtP02oForm : public kit::Form {
    Q_OBJECT
public:
    EdtP02oForm(State& state, const QString& dbfDir, bool& page_e2, QWidget* parent = nullptr);

    // Pages: 0 "Лицензия", 1 "Сан-эпид. заключение", 2 "Нормативы".
    QTabWidget* pages() const { return pages_; }

protected:
    void onLeave() override;

private:
    void pageChosen(int page);
    // Clearing a flag is refused while section 2 or 3 holds its data.
    bool mayClear(const QString& flag);
    void purgeEmptyRows(dbf::Table& table);

    State& state_;
    QString dbfDir_;
    bool& page_e2_;
    bool medical_;
    dbf::Table licence_;
    dbf::Table sanPasp_;
    dbf::Table common_;
    kit::FieldBinder* flags_ = nullptr;
    QTabWidget* pages_ = nullptr;
    kit::RowGrid* licences_ = nullptr;
    kit::RowGrid* conclusions_ = nullptr;
    kit::RowFrame* frame_ = nullptr;
};

void edt_p02o(State& state, const QString& dbfDir, bool& page_e2);

} // namespace territorial
