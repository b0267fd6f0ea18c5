#include "territorial/form3dose/d32.h"

#include "dbf/number_text.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/print_job.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose/form3_cells.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

struct PageColumns {
    const char16_t* heading;
    QList<std::pair<int, const char16_t*>> columns; // column and its caption
};

const PageColumns pageColumns[] = {
    {u"Количество исследований, ед",
     {{3, u"Функци - ональные"}, {4, u"Сцинти - графия"}, {5, u"Прочие"}, {6, u"Общее.  количество исследов., ед"}}},
    {u"Годовые коллективные дозы пациентов, чел.-Зв",
     {{7, u"Функци - ональные"}, {8, u"Сцинти - графия"}, {9, u"Прочие"}, {10, u"Суммарная. доза, чел.-Зв"},
      {11, u"Средняя индивидуал. доза, мЗв"}}},
    {u"Средняя доза по методам исследований (мЗв)",
     {{7, u"Функци - ональные"}, {8, u"Сцинти - графия"}, {9, u"Прочие"}, {10, u"Средняя индивидуал. доза, мЗв"}}},
};

// Typed by the user in the cells; the others are totals.
bool typed(int row, int column)
{
    return row < NuclideRules::rows && column != 6 && column < 10;
}

QString meanText(double mean)
{
    return mean == 0 ? QString() : dbf::numberText(mean, 2);
}

} // namespace

D32Form::D32Form(Form3Tables& tables, const State& state, kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::ByEscape, parent)
    , tables_(tables)
    , state_(state)
    , reports_(reports)
    , editable_(state.glyeare)
{
    setWindowTitle(QStringLiteral("Радионуклидные исследования и эффективные дозы (табл. 3000 формы №3-ДОЗ)"));
    const QString sdrFile = shared::Catalogue::tableFile(tables_.dbfDir(), u"s_dosr");
    if (editable_ && dbf::Table::exists(sdrFile))
        sdr_ = catalogueOf(tables_.dbfDir()).openTable(u"s_dosr");
    binder_ = new kit::FieldBinder(tables_.wrk3, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* year = new QLineEdit(state_.gnyearw, this);
    year->setObjectName(QStringLiteral("gnyearw"));
    year->setReadOnly(true);
    kit::sizeForField(year, 4);
    top->addWidget(year);
    top->addWidget(kit::labelFor(QStringLiteral("год"), year, this));
    top->addStretch();
    // Up to 9999.99, typed as a number ("0.5", "1"), not filled in digit by digit.
    threshold_ = new kit::NumberEdit(7, 2, this);
    threshold_->setObjectName(QStringLiteral("max_D"));
    threshold_->setText(dbf::numberText(0, 2)); // the threshold reads, even while it is none
    kit::sizeForField(threshold_, 7);
    thresholdLabel_ = kit::labelFor(QStringLiteral("Доза >="), threshold_, this);
    top->addWidget(thresholdLabel_);
    top->addWidget(threshold_);
    connect(threshold_, &QLineEdit::editingFinished, this, &D32Form::colour);
    layout->addLayout(top);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(page(1), QStringLiteral("Количество исследований"));
    pages_->addTab(page(2), QStringLiteral("Дозы облучения"));
    pages_->addTab(page(3), QStringLiteral("Справка"));
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В  ы  х  о  д")));
    layout->addLayout(buttons);

    binder_->load();
    if (!editable_)
        binder_->setEditable(false);
    thresholdLabel_->hide();
    threshold_->hide();
    connect(pages_, &QTabWidget::currentChanged, this, &D32Form::pageChanged);
}

QWidget* D32Form::page(int number)
{
    const PageColumns& described = pageColumns[number - 1];
    auto* page = new QWidget(pages_);
    auto* outer = new QVBoxLayout(page);
    if (number == 3) {
        auto* title = new QLabel(QStringLiteral("Средняя дозы пациентов за одно исследование, мЗв"), page);
        title->setAlignment(Qt::AlignCenter);
        outer->addWidget(title);
    }
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(QString::fromUtf16(described.heading), page), 0, 2, 1, 3, Qt::AlignCenter);
    if (number == 3)
        grid->addWidget(new QLabel(QStringLiteral("Средняя индивидуал. доза, мЗв"), page), 0, 5, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("   № стро-   ки"), page), 1, 1, Qt::AlignCenter);
    for (int i = 0; i < described.columns.size(); ++i) {
        const auto& [column, caption] = described.columns.at(i);
        auto* head = new QLabel(number == 3 && column == 10 ? QString() : QString::fromUtf16(caption), page);
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 1, i + 2);
        grid->addWidget(new QLabel(QString::number(column), page), 2, i + 2, Qt::AlignCenter);
    }
    for (int row = 1; row <= NuclideRules::rows; ++row) {
        const int line = row + 2;
        const QString caption = NuclideRules::caption(row);
        if (row == NuclideRules::rows && number < 3 && editable_) {
            grid->addWidget(addButton(QStringLiteral("total%1").arg(number), caption, {}, [this, number] {
                number == 1 ? calc1() : calc2();
            }), line, 0);
        } else {
            auto* label = new QLabel(caption, page);
            label->setToolTip(NuclideRules::captionTip(row));
            grid->addWidget(label, line, 0);
        }
        grid->addWidget(new QLabel(Form3Cells::rowCode(row), page), line, 1, Qt::AlignCenter);
        for (int i = 0; i < described.columns.size(); ++i) {
            const int column = described.columns.at(i).first;
            if (number == 3) {
                auto* box = new QLineEdit(page);
                box->setReadOnly(true);
                box->setAlignment(Qt::AlignRight);
                box->setObjectName(QStringLiteral("sd%1%2").arg(row).arg(i + 1));
                kit::nameInput(box, caption);
                kit::sizeForField(box, 10);
                means_boxes_[row - 1][i] = box;
                grid->addWidget(box, line, i + 2);
                continue;
            }
            const QString field = Form3Cells::nuclide(row, column);
            const dbf::Field& shape = tables_.wrk3.fields().at(tables_.wrk3.requireField(field));
            auto* box = new kit::NumberEdit(shape.width, shape.decimals, page);
            box->dropTrailingZeros();
            box->setObjectName(field);
            kit::nameInput(box, caption);
            kit::sizeForField(box, 12);
            binder_->bind(box, field);
            box->setEnabled(editable_ && typed(row, column));
            grid->addWidget(box, line, i + 2);
        }
    }
    if (number == 1 && editable_) {
        auto* row = new QHBoxLayout;
        row->addWidget(addButton(QStringLiteral("calculateDoses"), QStringLiteral("Расчет доз"), {}, [this] {
            calculateDoses();
        }));
        row->addStretch();
        outer->addLayout(row);
    }
    if (number == 3) {
        auto* row = new QHBoxLayout;
        row->addWidget(addButton(QStringLiteral("printMeans"), QStringLiteral("Печать"),
                                 QStringLiteral("Печать средних доз на одно исследование"), [this] { printMeans(); }));
        row->addStretch();
        outer->addLayout(row);
    }
    outer->addStretch();
    return page;
}

double D32Form::max_D() const
{
    return threshold_->value();
}

void D32Form::calc1()
{
    NuclideRules::calc1(tables_.wrk3);
    binder_->load();
}

void D32Form::calc2()
{
    NuclideRules::calc2(tables_.wrk3);
    binder_->load();
}

void D32Form::calculateDoses()
{
    // Without reference doses every dose would be overwritten with 0.
    if (!Form3Tables::hasDoses(sdr_)) {
        shared::SayOk(u"В таблице s_dosr нет справочных доз.", u"Расчет доз не проведен.");
        return;
    }
    if (!shared::SayYN(u"Провести расчет доз по таблицы средних доз?"))
        return;
    NuclideRules::calculateDoses(tables_.wrk3, sdr_);
    binder_->load();
}

void D32Form::pageChanged(int index)
{
    const int page = index + 1;
    if (editable_) {
        if (page_n_ == 1)
            calc1();
        else if (page_n_ == 2)
            calc2();
    }
    page_n_ = page;
    thresholdLabel_->setVisible(page == 3);
    threshold_->setVisible(page == 3);
    if (page == 3)
        showMeans();
}

void D32Form::showMeans()
{
    means_.compute(tables_.wrk3, [](const QStringList& lines) { shared::SayOk(lines.at(0), lines.at(1), lines.at(2)); });
    for (int row = 1; row <= NuclideRules::rows; ++row)
        for (int k = 1; k <= NuclideRules::kinds; ++k)
            mean(row, k)->setText(meanText(means_.value(row, k)));
    colour();
}

void D32Form::colour()
{
    means_.mark(max_D());
    for (int row = 1; row < NuclideRules::rows; ++row)
        for (int k = 1; k < NuclideRules::kinds; ++k) {
            QPalette palette = mean(row, k)->palette();
            palette.setColor(QPalette::Text, means_.colour(row, k));
            mean(row, k)->setPalette(palette);
        }
}

void D32Form::printMeans()
{
    kit::PrintJob(reports_)
        .table(QStringLiteral("Sr_33"),
               [this](dbf::Table& out) {
                   QVariantMap values{{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("s_name"), state_.sh_name}};
                   for (int row = 1; row <= NuclideRules::rows; ++row)
                       for (int k = 1; k <= NuclideRules::kinds; ++k)
                           values.insert(Form3Cells::nuclide(row, k), means_.value(row, k));
                   out.append(values);
               })
        .run(QStringLiteral("sr_33"));
}

void D32Form::onLeave()
{
    if (editable_) {
        calc1();
        calc2();
    }
}

void d32(Form3Tables& tables, const State& state, kit::ReportLibrary& reports)
{
    D32Form form(tables, state, reports);
    kit::runModal(form);
}

} // namespace territorial
