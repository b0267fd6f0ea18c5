#include "territorial/form3dose/dose_reference.h"

#include "dbf/number_text.h"
#include "kit/form_helpers.h"
#include "kit/print_job.h"
#include "kit/run_modal.h"
#include "shared/print_header.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

double perUnit(double dose, double units)
{
    return units > 0 ? dbf::roundedNumber(1000 * dose / units, 2) : 0;
}

} // namespace

double DoseReference::rnd_1(double value)
{
    if (value <= 0)
        return 0;
    return dbf::roundedNumber(value, value >= 10 ? 1 : 2);
}

QString DoseReference::name(int row, int column)
{
    return QStringLiteral("fsd%1%2").arg(row).arg(column);
}

void DoseReference::set(int row, double dose, double procedures, double examinations)
{
    double* figures = figures_[row - 1];
    figures[0] = dose;
    figures[2] = procedures;
    figures[3] = examinations;
    figures[4] = perUnit(dose, procedures);
    figures[5] = perUnit(dose, examinations);
}

DoseReference DoseReference::of(Form3Tables& tables)
{
    DoseReference reference;
    const Form3Cells& cells = tables.cells();
    const int total = Form3Cells::totalRow;
    const int procedures = 9;   // position of code "7"
    const int examinations = 10; // position of code "8"
    double sums[3] = {};
    const auto take = [&](int row, double dose, double counted, double examined) {
        reference.set(row, dose, counted, examined);
        sums[0] += dose;
        sums[1] += counted;
        sums[2] += examined;
    };
    const QString kinds[] = {QStringLiteral("1"), QStringLiteral("2")};
    for (int i = 0; i < 2; ++i) {
        const bool counted = tables.seek(tables.wrk1, kinds[i]);
        const double dose = tables.seek(tables.wrk2, kinds[i]) ? tables.wrk2.number(cells.dose(total, procedures)) : 0;
        take(i + 1, dose, counted ? tables.wrk1.number(cells.count(total, procedures)) : 0,
             counted ? tables.wrk1.number(cells.count(total, examinations)) : 0);
    }
    if (tables.seek(tables.wrk3)) {
        // A radionuclide examination counts as one procedure.
        const double examined = tables.wrk3.number(Form3Cells::nuclide(10, 6));
        take(3, tables.wrk3.number(Form3Cells::nuclide(10, 10)), examined, examined);
    }
    reference.set(rows, sums[0], sums[1], sums[2]);
    if (sums[0] > 0)
        for (int row = 1; row < rows; ++row)
            reference.figures_[row - 1][1] = rnd_1(reference.figure(row, 1) * (100 / sums[0]));
    return reference;
}

O3Inf1Form::O3Inf1Form(const DoseReference& figures, Form3Tables& tables, const State& state,
                       kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , figures_(figures)
    , tables_(tables)
    , state_(state)
    , reports_(reports)
{
    setWindowTitle(QStringLiteral("Справка по дозам облучения пациентов в организации"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const char16_t* groups[] = {u"Коллективн. доза.", u"Количество, (шт.)", u"Средняя индивид. доза (мЗв)"};
    const char16_t* heads[] = {u"чел.-Зв", u"%", u"процедур", u"исслед.", u"на процедуру", u"на исслед."};
    for (int g = 0; g < 3; ++g)
        grid->addWidget(new QLabel(QString::fromUtf16(groups[g]), this), 0, 1 + 2 * g, 1, 2, Qt::AlignCenter);
    for (int column = 1; column <= DoseReference::columns; ++column)
        grid->addWidget(new QLabel(QString::fromUtf16(heads[column - 1]), this), 1, column, Qt::AlignCenter);
    const char16_t* rowHeads[][2] = {{u"Расссчитанная", u"( табл. 1000, 1100)"},
                                     {u"Измеренная", u"( табл. 2000, 2100)"},
                                     {u"Радионукл. исслед.", u"( табл. 3000)"},
                                     {u"Итого", u""}};
    for (int row = 1; row <= DoseReference::rows; ++row) {
        const QString head = QString::fromUtf16(rowHeads[row - 1][0]);
        const QString under = QString::fromUtf16(rowHeads[row - 1][1]);
        grid->addWidget(new QLabel(under.isEmpty() ? head : head + u'\n' + under, this), row + 1, 0);
        for (int column = 1; column <= DoseReference::columns; ++column) {
            if (!DoseReference::shown(row, column))
                continue;
            const double value = figures_.figure(row, column);
            auto* box = new QLineEdit(value == 0 ? QString() : dbf::numberText(value, column == 1 ? 6 : (column == 3 || column == 4 ? 0 : 2)), this);
            box->setObjectName(DoseReference::name(row, column));
            box->setAlignment(Qt::AlignRight);
            box->setEnabled(false);
            kit::nameInput(box, head + u' ' + QString::fromUtf16(heads[column - 1]));
            kit::sizeForField(box, 12);
            boxes_[row - 1][column - 1] = box;
            grid->addWidget(box, row + 1, column);
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("print"), QStringLiteral("П е ч а т ь"), {}, [this] { print(); }));
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В   ы   х   о   д")));
    layout->addLayout(buttons);
}

void O3Inf1Form::print()
{
    // An empty header gets its row: the print would lack the organisation.
    shared::PrintHeader(tables_.dbfDir())
        .fill(shared::PrintHeader::Way::Overwrite, tables_.common, state_.gnyearw, shared::PrintHeader::Card{});
    kit::PrintJob(reports_)
        .table(QStringLiteral("rep_1"),
               [this](dbf::Table& out) {
                   QVariantMap values;
                   for (int row = 1; row <= DoseReference::rows; ++row)
                       for (int column = 1; column <= DoseReference::columns; ++column)
                           if (DoseReference::shown(row, column))
                               values.insert(DoseReference::name(row, column), figures_.figure(row, column));
                   out.append(values);
               })
        .run(QStringLiteral("Rep_1"));
}

void doseReference(Form3Tables& tables, const State& state, kit::ReportLibrary& reports)
{
    O3Inf1Form form(DoseReference::of(tables), tables, state, reports);
    kit::runModal(form);
}

} // namespace territorial
