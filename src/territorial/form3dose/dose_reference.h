#pragma once

#include "kit/form.h"

class QLineEdit;

namespace kit {
class ReportLibrary;
}

namespace territorial {

class Form3Tables;
struct State;

// The patients' dose reference of one passport: rows calculated, measured,
// radionuclide and total; columns collective dose, share, procedures,
// examinations and the means per procedure and per examination. The total
// row has no share (column 2 stays 0).
class DoseReference {
public:
    static constexpr int rows = 4;
    static constexpr int columns = 6;

    // A share: one decimal from 10 up, two below, 0 for nothing.
    static double rnd_1(double value);
    // From the passport's tables; a table the passport lacks counts as zeros.
    static DoseReference of(Form3Tables& tables);

    double figure(int row, int column) const { return figures_[row - 1][column - 1]; }
    // fsd<row><column>, the field of rep_1.
    static QString name(int row, int column);
    static bool shown(int row, int column) { return row < rows || column != 2; }

private:
    void set(int row, double dose, double procedures, double examinations);

    double figures_[rows][columns] = {};
};

// "Справка по дозам облучения пациентов в организации": the figures read-only.
class O3Inf1Form : public kit::Form {
    Q_OBJECT
public:
    O3Inf1Form(const DoseReference& figures, Form3Tables& tables, const State& state, kit::ReportLibrary& reports,
               QWidget* parent = nullptr);

    QLineEdit* box(int row, int column) const { return boxes_[row - 1][column - 1]; }
    void print();

private:
    DoseReference figures_;
    Form3Tables& tables_;
    const State& state_;
    kit::ReportLibrary& reports_;
    QLineEdit* boxes_[DoseReference::rows][DoseReference::columns] = {};
};

// Computes the figures and shows them.
void doseReference(Form3Tables& tables, const State& state, kit::ReportLibrary& reports);

} // namespace territorial
