#pragma once

#include "kit/form.h"

#include <QList>

class QLineEdit;
class QTabWidget;

namespace dbf {
class Table;
}

namespace kit {
class FieldBinder;
}

namespace territorial {

class F3OldTables;
struct State;

// "Пациенты": the worksheet of one age group on six pages. Counts and doses
// are stored as each box is left; only the exit button on an editable passport
// writes the calculated row of form 3-DOZ of the age group, Escape and the
// close box never do.
class PatientForm : public kit::Form {
    Q_OBJECT
public:
    // `sheet` and `doses` stand on the passport's rows of the age group.
    PatientForm(dbf::Table& sheet, dbf::Table& doses, F3OldTables& tables, const State& state, const QString& g_age,
                const QString& s_age, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    // The page computation: totals shown afresh.
    void computePage(int t);
    void restore();
    void exit();

private:
    QWidget* page(int t);
    QLineEdit* totalBox(QWidget* page, const QString& name);

    dbf::Table& sheet_;
    dbf::Table& doses_;
    F3OldTables& tables_;
    const State& state_;
    QString age_;
    bool editable_;
    kit::FieldBinder* sheetBinder_ = nullptr;
    kit::FieldBinder* doseBinder_ = nullptr;
    QTabWidget* pages_ = nullptr;
};

// Opens patient and dos_prm on the passport's rows of the age group (making
// them on any passport: the dose row from the default row), runs the worksheet
// and closes both tables.
void patient(F3OldTables& tables, const State& state, const QString& g_age, const QString& s_age);

// Makes the passport's dos_prm row of the age group from the default row
// unless it has one; false when the defaults are missing (the row then gets
// its key and zero doses). `doses` stands on the passport's row afterwards.
bool preparePatientDoses(dbf::Table& doses, const State& state, const QString& g_age);
// Copies the default doses onto the passport's row; false, changing nothing,
// when the default row is missing.
bool restoreDefaultDoses(dbf::Table& doses, const State& state, const QString& g_age);

} // namespace territorial
