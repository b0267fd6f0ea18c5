#pragma once

#include "dbf/table.h"
#include "kit/form.h"
#include "kit/table_model.h"

class QComboBox;
class QTabWidget;

namespace kit {
class FieldBinder;
class RowFrame;
class RowGrid;
}

namespace territorial {

struct State;

// "1. Характеристика работ с использованием ИИИ": the passport's kinds of work,
// its kinds of equipment, its lines of activity with the category of the
// object, and the staff by work class, a page offered only while the passport
// works with open sources. Nothing is checked on leaving.
class EdtP1onForm : public kit::Form {
    Q_OBJECT
public:
    enum Page { Works, Equipment, Activity, Classes };

    EdtP1onForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);
    ~EdtP1onForm() override;

    QTabWidget* pages() const { return pages_; }
    kit::RowGrid* grid(Page page) const { return grids_[page]; }

    // Whether a kind of work of the passport, trimmed, begins with the work with open sources.
    bool worksWithOpenSources() const;

private:
    kit::RowGrid* listGrid(dbf::Table& table, Page page, QList<kit::GridColumn> columns);
    QWidget* activityPage();
    QWidget* classesPage();
    void showPage(int page);
    void applyOpenSourceRule(bool clearClasses);
    void fillNewRow(Page page);

    State& state_;
    dbf::Table tables_[3];
    dbf::Table common_;
    QStringList works_;
    QStringList kinds_;
    QString lastWork_;
    QString lastKind_;
    QTabWidget* pages_ = nullptr;
    kit::RowGrid* grids_[3] = {};
    kit::RowFrame* frame_ = nullptr;
    QComboBox* category_ = nullptr;
    kit::FieldBinder* classes_ = nullptr;
    int shown_ = Works;
};

void edt_p1on(State& state, const QString& dbfDir);

} // namespace territorial
