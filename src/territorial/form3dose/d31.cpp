#include "territorial/form3dose/d31.h"

#include "dbf/number_text.h"
#include "kit/form_helpers.h"
#include "kit/over_cell.h"
#include "kit/page_press.h"
#include "kit/print_job.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose/cell_delegate.h"
#include "territorial/form3dose/cell_grid_model.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/mdos_att.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace territorial {

namespace {

// The cell a message names: row code and the column number in two places.
QString cellName(int row, int k)
{
    return QStringLiteral("   ( ") + Form3Cells::rowCode(row) + u',' + QString::number(Form3Cells::column(k)).rightJustified(2);
}

} // namespace

D31Form::D31Form(Form3Tables& tables, const State& state, bool calculated, const QString& heading,
                 kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , tables_(tables)
    , state_(state)
    , calculated_(calculated)
    , editable_(state.glyeare)
    , reports_(reports)
{
    setWindowTitle(QStringLiteral("Форма №3-ДОЗ. Процедуры, исследования и дозы пациентов"));
    warn = [this] { mdos_att(this); };
    if (tables_.sdp.isOpen())
        tables_.sdp.first();
    const Form3Cells& cells = tables_.cells();
    models_[0] = new CellGridModel(CellGridModel::Page::Counts, cells, &tables_.wrk1, nullptr, editable_, this);
    models_[1] = new CellGridModel(CellGridModel::Page::Doses, cells, &tables_.wrk2, nullptr, editable_, this);
    models_[2] = new CellGridModel(CellGridModel::Page::Means, cells, nullptr, &means_, false, this);

    auto* layout = new QVBoxLayout(this);
    QLineEdit* line = headingLine(heading, this);
    line->setObjectName(QStringLiteral("n_form"));
    kit::nameInput(line, QStringLiteral("Таблицы формы №3-ДОЗ"));
    layout->addWidget(line);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_, 1);
    pages_->addTab(page(1, QStringLiteral("Количество процедур по видам, ед"), models_[0]), QStringLiteral("Процедуры"));
    pages_->addTab(page(2, QStringLiteral("Коллективные годовые дозы пациентов по видам процедур, чел-Зв"), models_[1]),
                   QStringLiteral("Дозы"));
    pages_->addTab(page(3, QStringLiteral("Средняя доза пациента по видам процедур на одну процедуру, мЗв"), models_[2]),
                   QStringLiteral("Средние дозы"));

    auto* buttons = new QHBoxLayout;
    correction_ = addButton(QStringLiteral("cordos"), QStringLiteral("Корекция доз"), {}, [this] { cordos(); });
    print_ = addButton(QStringLiteral("printMeans"), QStringLiteral("Печать средних доз"), {}, [this] { printMeans(); });
    correction_->hide();
    print_->hide();
    buttons->addWidget(correction_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В    ы   х    о    д")));
    layout->addLayout(buttons);
    connect(pages_, &QTabWidget::currentChanged, this, &D31Form::pageChanged);
    resize(1200, 700);
}

QWidget* D31Form::page(int number, const QString& title, CellGridModel* model)
{
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(title, page);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    auto* view = new QTableView(page);
    view->setObjectName(QStringLiteral("grid%1").arg(number));
    view->setAccessibleName(title);
    view->setModel(model);
    view->setItemDelegate(new CellDelegate(number == 1 ? 0 : 10, view));
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22); // all 18 rows in sight
    view->horizontalHeader()->setMinimumSectionSize(64);
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (editable_ && number < 3) {
        auto* total = addButton(QStringLiteral("total%1").arg(number), QStringLiteral("Всего:"), {}, [this, number] {
            recompute(number);
        });
        kit::placeOverCell(view, Form3Cells::totalRow - 1, 0, total);
    }
    layout->addWidget(view, 1);
    grids_[number - 1] = view;
    if (number == 3)
        kit::PagePress::watch(page, [this] { calc3(); });
    return page;
}

QTableView* D31Form::grid(int page) const
{
    return grids_[page - 1];
}

void D31Form::recompute(int page)
{
    if (page == 1)
        calc1();
    else if (page == 2)
        calc2();
}

void D31Form::calc1()
{
    if (tables_.wrk1.recno() > 0)
        tables_.cells().sumCounts(tables_.wrk1);
    models_[0]->refresh();
}

void D31Form::calc2()
{
    if (tables_.wrk2.recno() > 0)
        tables_.cells().sumDoses(tables_.wrk2, tables_.wrk1);
    models_[1]->refresh();
}

void D31Form::pageChanged(int index)
{
    const int page = index + 1;
    if (editable_) {
        recompute(page_n_);
        recompute(page);
    }
    page_n_ = page;
    correction_->setVisible(page == 2 && calculated_ && editable_);
    print_->setVisible(page == 3);
    if (page == 3) {
        // The page shows this passport's means from its arrival; the messages
        // and colours wait for a click on the page.
        means_.compute(tables_.wrk1, tables_.wrk2, tables_.cells(), state_.p_bl);
        models_[2]->refresh();
    }
}

void D31Form::calc3()
{
    means_.compute(tables_.wrk1, tables_.wrk2, tables_.cells(), state_.p_bl, [](int row, int k, double n, double d) {
        const QString cell = cellName(row, k);
        if (n > 0)
            shared::SayOk(u"Несоответствие данных в ячейках:", cell + QStringLiteral(") - ") + dbf::numberText(n, 0) + QStringLiteral(" -процедуры;"),
                          cell + QStringLiteral(")- 0 -дозы."));
        else
            shared::SayOk(u"Несоответствие данных в ячейках:", cell + QStringLiteral(") - 0 -процедуры;"),
                          cell + QStringLiteral(")- ") + dbf::numberText(d, 1) + QStringLiteral(" -дозы."));
    });
    locdos_ = means_.mark(tables_.sdp.isOpen() ? &tables_.sdp : nullptr, tables_.cells());
    models_[2]->refresh();
    if (locdos_ && editable_)
        warn();
}

void D31Form::cordos()
{
    if (!tables_.hasReference()) {
        shared::SayOk(u"В таблице s_dos нет справочных доз.", u"Коррекция доз не проведена.");
        return;
    }
    if (!shared::SayYN(u"Провести коррекцию доз по таблицам средних доз?"))
        return;
    if (tables_.wrk2.recno() > 0)
        tables_.cells().correctDoses(tables_.wrk2, tables_.wrk1, tables_.sdp);
    models_[1]->refresh();
}

void D31Form::printMeans()
{
    kit::PrintJob(reports_)
        .table(QStringLiteral("dos3_r2"),
               [this](dbf::Table& out) {
                   for (int row = 1; row <= Form3Cells::totalRow; ++row) {
                       QVariantMap values{{QStringLiteral("ftxt"), Form3Cells::meanCaption(row)},
                                          {QStringLiteral("fnom"), Form3Cells::rowCode(row)}};
                       for (int k = 1; k <= Form3Cells::kinds; ++k)
                           values.insert(QStringLiteral("dd_") + Form3Cells::rowCode(k), means_.value(row, k));
                       out.append(values);
                   }
               })
        .run(QStringLiteral("sR_31"));
}

void D31Form::onLeave()
{
    if (editable_) {
        calc1();
        calc2();
    }
}

void d31(Form3Tables& tables, const State& state, bool calculated, const QString& heading, kit::ReportLibrary& reports)
{
    D31Form form(tables, state, calculated, heading, reports);
    kit::runModal(form);
}

} // namespace territorial
