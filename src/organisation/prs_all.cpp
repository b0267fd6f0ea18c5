#include "organisation/prs_all.h"

#include "organisation/catalogue.h"
#include "organisation/org_edt.h"
#include "organisation/org_register.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/passport_code.h"
#include "shared/person_print.h"

#include "kit/form_helpers.h"
#include "kit/keep_values.h"
#include "kit/number_edit.h"
#include "kit/print_job.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "kit/table_model.h"

#include "dbf/number_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace organisation {

namespace {

QList<kit::GridColumn> columns()
{
    return {
        {QStringLiteral("name"), QStringLiteral("Фамилия Имя Отчество")},
        {.field = QStringLiteral("date_bd"), .caption = QStringLiteral("Д. рожд."), .toolTip = QStringLiteral("Дата рождения")},
        {QStringLiteral("sex"), QStringLiteral("Пол"), true,
            [](const QVariant& v) -> QVariant { return v.toString().trimmed() == u"1" ? QStringLiteral("М") : QStringLiteral("Ж"); }},
        {.field = QStringLiteral("status"), .caption = QStringLiteral("Статус"),
            .toolTip = QStringLiteral("1- работал весь отчетный год; 2- прикомандирован в отчетном году; 3- уволился; 4- вышел на пенсию; 5- умер.")},
        {.field = QStringLiteral("vid_ii"), .caption = QStringLiteral("Вид ИИ"),
            .toolTip = QStringLiteral("1- рентгеновское; 2- альфа; 3- бета; 4- гамма-излучение; 5- нейтронное; 6- другие; 7- радионуклид. ")},
        {.field = QStringLiteral("num_ins"), .caption = QStringLiteral("№ ГПС"), .toolTip = QStringLiteral("Страховой номер ГПС")},
        {QStringLiteral("d_sum"), QStringLiteral("Доза, мЗв")},
        {QStringLiteral("group"), QStringLiteral("Группа"), true, [](const QVariant& v) -> QVariant { return Serv_11(v.toString()); }},
    };
}

// The register's archive flag of an organisation-year; its cursor is put back.
bool archived(OrgRegister& reg, const QString& year, const QString& cod)
{
    dbf::Table& t = reg.table();
    const qint64 recno = t.recno();
    bool arch = false;
    for (bool ok = t.first(); ok; ok = t.next()) {
        if (t.trimmedText(u"year") == year && t.trimmedText(u"cod") == cod) {
            arch = t.logical(u"arch");
            break;
        }
    }
    if (recno > 0)
        t.goTo(recno);
    return arch;
}

} // namespace

QString Serv_11(const QString& group)
{
    const QString g = group.trimmed();
    if (g == u"1")
        return QStringLiteral("Гр. А");
    if (g == u"2")
        return QStringLiteral("Гр. Б");
    if (g == u"3")
        return QStringLiteral("Гр. 3");
    return QStringLiteral("Гр. 4");
}

PrsAllForm::PrsAllForm(State& state, OrgRegister& reg, dbf::Table& person, dbf::Table& common,
    kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , reg_(reg)
    , person_(person)
    , common_(common)
    , reports_(reports)
{
    setObjectName(QStringLiteral("Prs_All"));
    setWindowTitle(QStringLiteral("Обобщенная таблица представления персонала"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLineEdit(state_.name_w1, this);
    heading->setObjectName(QStringLiteral("name_w1"));
    heading->setReadOnly(true);
    kit::nameInput(heading, QStringLiteral("Организация и год"));
    layout->addWidget(heading);

    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("v_typ3"));
    sex_->addItems(state_.arrmf1);
    low_ = new kit::NumberEdit(7, 2, this);
    low_->setObjectName(QStringLiteral("v_typ4"));
    low_->setValue(-1.00);
    high_ = new kit::NumberEdit(7, 2, this);
    high_->setObjectName(QStringLiteral("v_typ5"));
    high_->setValue(1000.00);
    kit::nameInput(low_, QStringLiteral("Доза не менее"));
    bar->addWidget(kit::labelFor(QStringLiteral("Пол"), sex_, this));
    bar->addWidget(sex_);
    bar->addSpacing(20);
    bar->addWidget(low_);
    bar->addWidget(kit::labelFor(QStringLiteral("<= Доза <= "), high_, this));
    bar->addWidget(high_);
    bar->addStretch();
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("num_recf1"));
    count_->setReadOnly(true);
    count_->setMaximumWidth(80);
    bar->addWidget(kit::labelFor(QStringLiteral("Количество "), count_, this));
    bar->addWidget(count_);

    grid_ = new kit::RowGrid(person_, columns(), {QStringLiteral("year")}, {state_.gnyearw}, this);
    grid_->setObjectName(QStringLiteral("grid"));
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton(QStringLiteral("organisation"), QStringLiteral("Организация"),
        QStringLiteral("Сведения об организации"), [this] { organisation(); }));
    buttons->addWidget(addButton(QStringLiteral("repeated"), QStringLiteral("Повтор ФИО"),
        QStringLiteral("Поиск повторного ввода ФИО"), [this] { repeatedNames(); }));
    buttons->addWidget(addButton(QStringLiteral("print"), QStringLiteral("Печать"),
        QStringLiteral("Печать отображаемой на экране таблицы"), [this] { print(); }));
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QStringLiteral("Удаление выбранной записи"),
        [this] { removeRow(); });
    buttons->addWidget(delete_);
    buttons->addWidget(addExitButton(QStringLiteral("В   ы   х   о   д")));

    connect(grid_, &kit::RowGrid::rowsChanged, this, [this] { delete_->setEnabled(grid_->hasCurrentRow()); });
    connect(sex_, &QComboBox::activated, this, [this] { filter(); });
    for (kit::NumberEdit* bound : {low_, high_})
        connect(bound, &QLineEdit::editingFinished, this, [this] { filter(); });

    state_.num_recf1 = grid_->rows().rowCount();
    showCount();
    resize(900, 600);
}

void PrsAllForm::showCount()
{
    count_->setText(QString::number(state_.num_recf1));
    delete_->setEnabled(grid_->hasCurrentRow());
}

void PrsAllForm::filter()
{
    const QString year = state_.gnyearw;
    const QString subject = state_.gccodt;
    const QString sex = sex_->currentIndex() == 1 ? QStringLiteral("1") : sex_->currentIndex() == 2 ? QStringLiteral("2") : QString();
    const double low = low_->value();
    const double high = high_->value();
    // Rows of other years pass: the grid's key range keeps them out, and a
    // filter that nothing of the year meets then does not walk the whole table.
    person_.setFilter([year, subject, sex, low, high](const dbf::Table& t) {
        if (t.text(u"year") != year)
            return true;
        if (!t.text(u"cod").startsWith(subject))
            return false;
        if (!sex.isEmpty() && t.text(u"sex") != sex)
            return false;
        const double dose = t.number(u"d_sum");
        return dose >= low && dose <= high;
    });
    grid_->rows().reload();
    state_.num_recf1 = grid_->rows().rowCount();
    if (state_.num_recf1 > 0)
        person_.goTo(grid_->rows().recnoAt(0));
    grid_->rows().showCurrent();
    showCount();
}

void PrsAllForm::repeatedNames()
{
    kit::TableModel& rows = grid_->rows();
    const auto nameAt = [&](int row) { return rows.index(row, 0).data(Qt::EditRole).toString().trimmed(); };
    int row = grid_->hasCurrentRow() ? grid_->currentIndex().row() : rows.rowCount();
    if (row >= rows.rowCount())
        return;
    QString previous = nameAt(row);
    for (++row; row < rows.rowCount(); ++row) {
        const QString name = nameAt(row);
        if (name.startsWith(previous)) {
            shared::SayOk(previous, QString(), name);
            person_.goTo(rows.recnoAt(row - 1));
            rows.showCurrent();
            grid_->focusFirstColumn();
            return;
        }
        previous = name;
    }
    // No pair: the table stands after its last row.
    grid_->setCurrentIndex({});
    person_.last();
    person_.next();
    delete_->setEnabled(false);
    grid_->setFocus();
}

void PrsAllForm::removeRow()
{
    if (grid_->deleteRow())
        --state_.num_recf1;
    showCount();
}

void PrsAllForm::organisation()
{
    if (!grid_->hasCurrentRow())
        return;
    const kit::KeepValues kept(state_.gcstrf, state_.gctype, state_.glarch, state_.glyeare);
    const QString cod = person_.trimmedText(u"cod");
    state_.gcstrf = state_.gnyearw + cod;
    state_.gctype = shared::passportTypeLetter(cod);
    state_.glarch = archived(reg_, state_.gnyearw, cod);
    state_.glyeare = !state_.glarch;
    Org_edt card(state_, common_, reg_.dbfDir(), this);
    runChild(card);
}

void PrsAllForm::print()
{
    runChild([this] {
        kit::TableModel& rows = grid_->rows();
        kit::PrintJob(reports_)
            .table(QStringLiteral("wrk00"),
                [this](dbf::Table& wrk00) {
                    wrk00.append({{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("name_t"), state_.name_ter},
                        {QStringLiteral("d_min"), low_->value()}, {QStringLiteral("d_max"), high_->value()}});
                })
            .table(QStringLiteral("person_p"),
                [&](dbf::Table& person_p) {
                    for (int row = 0; row < rows.rowCount(); ++row) {
                        person_.goTo(rows.recnoAt(row));
                        const double dose = person_.number(u"d_sum");
                        const QVariantMap extra{
                            {QStringLiteral("nom"), QString::number(row + 1).rightJustified(5, u' ')},
                            {QStringLiteral("ind_t"), person_.text(u"cod").left(2)},
                            {QStringLiteral("sexs"), person_.trimmedText(u"sex") == u"1" ? QStringLiteral("м") : QStringLiteral("ж")},
                            {QStringLiteral("group"), person_.trimmedText(u"group") == u"1" ? QStringLiteral("А") : QStringLiteral("Б")},
                            {QStringLiteral("d_sums"), dose > 0 ? dbf::numberText(dose, 2).trimmed() : QStringLiteral("0")},
                        };
                        shared::appendPrintedPerson(person_p, person_, row + 1, extra, {});
                    }
                    if (rows.rowCount() > 0)
                        person_.goTo(rows.recnoAt(0));
                })
            .run(QStringLiteral("Pr_Pers1"));
        rows.showCurrent();
    });
}

bool PrsAllForm::canLeave()
{
    kit::TableModel& rows = grid_->rows();
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.index(row, 0).data(Qt::EditRole).toString().trimmed().isEmpty()) {
            shared::SayOk(u"Не заполнено поле в таблице!");
            person_.goTo(rows.recnoAt(row));
            rows.showCurrent();
            grid_->focusFirstColumn();
            return false;
        }
    }
    return true;
}

void Prs_All(State& state, OrgRegister& reg, dbf::Table& common, kit::ReportLibrary& reports)
{
    state.name_w1 = state.name_ter + QStringLiteral("    ") + state.gnyearw + QStringLiteral(" год");
    const kit::KeepValues kept(state.num_recf1);
    dbf::Table person = catalogueOf(reg.dbfDir()).openTable(u"person");
    PrsAllForm form(state, reg, person, common, reports);
    kit::runModal(form);
}

} // namespace organisation
