#pragma once

#include "kit/form.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace dbf {
class Table;
}

namespace kit {
class FieldBinder;
}

namespace territorial {

class Form3Tables;
struct State;

// "Количество процедур и исследований": the counts of pat_2 on five pages, one
// per method. Counts are stored as typed; only the exit button on an editable
// passport carries them into tables 1000 and 1100, Escape never does.
class Pat2Form : public kit::Form {
    Q_OBJECT
public:
    // pat2 stands on the passport's row; `heading` is the hub's n_form.
    Pat2Form(dbf::Table& pat2, Form3Tables& tables, const State& state, const QString& heading,
             QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    const QString& n_metod() const { return n_metod_; }
    // The exit button: transfers on an editable passport, then leaves.
    void exit();
    void showTotals(int page);

private:
    QWidget* page(int p);
    void pageChanged(int index);
    // False, and says so, when s_dos gives no reference doses.
    bool transfer();

    dbf::Table& pat2_;
    Form3Tables& tables_;
    bool editable_;
    kit::FieldBinder* binder_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLineEdit* method_ = nullptr;
    QString n_metod_;
    QList<QList<QLabel*>> totals_;
};

// Opens pat_2 on the passport's row (adding it on any passport), runs the counts
// form and closes the table.
void pat_2(Form3Tables& tables, const State& state, const QString& heading);

} // namespace territorial
