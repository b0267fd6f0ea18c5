#include "territorial/form3dose_earlier/patient_form.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"
#include "territorial/form3dose_earlier/patient_sheet.h"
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

using Cells = EarlierCells;

const QString defaultYear = QStringLiteral("0000");

// The default row of an age group: year "0000", the first one of the age.
bool seekDefault(dbf::Table& doses, const QString& g_age)
{
    dbf::KeyRange range(doses, defaultYear);
    for (bool on = range.first(); on; on = range.next())
        if (doses.text(u"age").trimmed() == g_age)
            return true;
    return false;
}

QVariantMap defaultDoses(dbf::Table& doses, const QString& g_age, bool& found)
{
    QVariantMap values;
    found = seekDefault(doses, g_age);
    if (found)
        for (int t = 1; t <= PatientSheet::pages; ++t)
            for (int n = 1; n <= Cells::items(t); ++n)
                values.insert(Cells::dosePerProcedure(t, n), doses.number(Cells::dosePerProcedure(t, n)));
    return values;
}

bool seekPassport(dbf::Table& table, const State& state, const QString& g_age)
{
    return table.seek(table.makeKey({state.gnyearw, state.gccodpr, g_age}));
}

void sayNoDefaults()
{
    shared::SayOk(u"Нет доз за одну процедуру, принятых по умолчанию,", u"для этой группы пациентов (таблица dos_prm).");
}

QString shown(double value, int decimals)
{
    return value == 0 ? QString() : dbf::numberText(value, decimals).trimmed();
}

} // namespace

bool preparePatientDoses(dbf::Table& doses, const State& state, const QString& g_age)
{
    if (seekPassport(doses, state, g_age))
        return true;
    bool found = false;
    QVariantMap row = defaultDoses(doses, g_age, found);
    row.insert(QStringLiteral("year"), state.gnyearw);
    row.insert(QStringLiteral("cod"), state.gccodpr);
    row.insert(QStringLiteral("age"), g_age);
    doses.append(row);
    return found;
}

bool restoreDefaultDoses(dbf::Table& doses, const State& state, const QString& g_age)
{
    bool found = false;
    const QVariantMap values = defaultDoses(doses, g_age, found);
    if (found && seekPassport(doses, state, g_age))
        doses.setRecord(values);
    seekPassport(doses, state, g_age);
    return found;
}

PatientForm::PatientForm(dbf::Table& sheet, dbf::Table& doses, F3OldTables& tables, const State& state,
                         const QString& g_age, const QString& s_age, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , sheet_(sheet)
    , doses_(doses)
    , tables_(tables)
    , state_(state)
    , age_(g_age)
    , editable_(state.glyeare)
{
    setWindowTitle(state.sh_name + state.gnyearw + QStringLiteral(" год") + s_age);
    sheetBinder_ = new kit::FieldBinder(sheet_, this);
    doseBinder_ = new kit::FieldBinder(doses_, this);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    for (int t = 1; t <= PatientSheet::pages; ++t)
        pages_->addTab(page(t), PatientSheet::page(t).tab);
    layout->addWidget(pages_, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* restoring = addButton(QStringLiteral("restore"), QStringLiteral("Восстановление дозы за  процедуру по умолчанию"),
                                       QStringLiteral("Восстановление доз за процедуру принятых по умолчанию"), [this] { restore(); });
    QPushButton* leaving = addButton(QStringLiteral("exit"), kit::withExitMnemonic(QStringLiteral("В ы х о д")),
                                     QStringLiteral("Выход из формы с запросом о занесениии информации в форму №3-ДОЗ"),
                                     [this] { exit(); });
    buttons->addWidget(restoring);
    buttons->addStretch();
    buttons->addWidget(leaving);
    layout->addLayout(buttons);
    restoring->setVisible(editable_);
    restoring->setEnabled(editable_);
    leaving->setVisible(editable_);
    leaving->setEnabled(editable_);

    for (int t = 1; t <= PatientSheet::pages; ++t)
        computePage(t);
    sheetBinder_->setEditable(editable_);
    doseBinder_->setEditable(editable_);
    if (editable_ && age_ == u"1")
        for (auto* box : findChildren<kit::NumberEdit*>())
            if (box->property("closedForChildren").toBool())
                box->setEnabled(false);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { computePage(index + 1); });
}

QLineEdit* PatientForm::totalBox(QWidget* page, const QString& name)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignRight);
    kit::sizeForField(box, 10);
    kit::nameInput(box, name);
    return box;
}

QWidget* PatientForm::page(int t)
{
    const PatientSheet::Page& described = PatientSheet::page(t);
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    const int columns = described.split ? 2 : 1;
    const int examCol = 1 + 2 * columns;
    int line = 0;
    grid->addWidget(new QLabel(QStringLiteral("<b>") + described.heading + QStringLiteral("</b>"), page), line++, 0, 1, examCol + 2);
    if (described.split) {
        grid->addWidget(new QLabel(QStringLiteral("с УРИ"), page), line, 1, 1, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("без УРИ"), page), line++, 3, 1, 2, Qt::AlignCenter);
    }
    for (int c = 0; c < columns; ++c) {
        grid->addWidget(new QLabel(QStringLiteral("Процедуры (ед)"), page), line, 1 + 2 * c, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("Доза (мЗв)"), page), line, 2 + 2 * c, Qt::AlignCenter);
    }
    grid->addWidget(new QLabel(QStringLiteral("Исследоваия (ед)"), page), line++, examCol, Qt::AlignCenter);
    if (!described.examined)
        grid->addWidget(new QLabel(QStringLiteral("Не учитываем"), page), line, examCol, Qt::AlignCenter);

    auto numberBox = [&](kit::FieldBinder* binder, const QString& field, int decimals, bool closed, const QString& name) {
        auto* box = new kit::NumberEdit(10, decimals, page);
        box->setObjectName(field);
        kit::sizeForField(box, 10);
        kit::nameInput(box, name);
        binder->bind(box, field);
        box->setProperty("closedForChildren", closed);
        return box;
    };
    const QString star = described.derived ? QStringLiteral("*") : QString();
    for (const PatientSheet::Group& group : described.groups) {
        bool first = true;
        for (const PatientSheet::Line& item : group.lines) {
            grid->addWidget(new QLabel(item.caption, page), line, 0);
            const int items[2] = {item.item, item.second};
            for (int c = 0; c < columns; ++c) {
                const int n = items[c];
                if (n == 0)
                    continue;
                const bool closed = PatientSheet::closedForChildren(t, n);
                if (item.prophylactic) {
                    grid->addWidget(numberBox(sheetBinder_, Cells::prophylactic(t), 0, closed, item.caption), line, 1 + 2 * c);
                    continue;
                }
                grid->addWidget(numberBox(sheetBinder_, Cells::procedures(t, n), 0, closed, item.caption), line, 1 + 2 * c);
                grid->addWidget(numberBox(doseBinder_, Cells::dosePerProcedure(t, n), 4, closed, item.caption), line, 2 + 2 * c);
            }
            if (first && described.examined) {
                const QString field = PatientSheet::examinations(t, group.row);
                grid->addWidget(numberBox(sheetBinder_, field, 0, PatientSheet::closedForChildren(t, 0, group.row), item.caption),
                                line, examCol);
                if (!star.isEmpty())
                    grid->addWidget(new QLabel(star, page), line, examCol + 1);
            }
            if (first)
                for (int c = 1; c <= columns; ++c) {
                    const QList<int> members = described.split ? group.column(c) : group.items();
                    if (members.size() < 2)
                        continue;
                    const QString name = QStringLiteral("group%1_%2_%3_").arg(t).arg(group.row).arg(described.split ? c : 0);
                    grid->addWidget(totalBox(page, name + QStringLiteral("procedures")), line, 2 * c - 1);
                    grid->addWidget(totalBox(page, name + QStringLiteral("mean")), line, 2 * c);
                }
            first = false;
            ++line;
        }
    }
    QWidget* total = editable_ ? static_cast<QWidget*>(addButton(QStringLiteral("total%1").arg(t), QStringLiteral("Всего:"), {},
                                                                  [this, t] { computePage(t); }))
                               : new QLabel(QStringLiteral("Всего:"), page);
    grid->addWidget(total, line, 0);
    for (int c = 1; c <= columns; ++c) {
        const int index = described.split ? c : 0;
        grid->addWidget(totalBox(page, QStringLiteral("total%1_procedures%2").arg(t).arg(index)), line, 2 * c - 1);
        grid->addWidget(totalBox(page, QStringLiteral("total%1_dose%2").arg(t).arg(index)), line, 2 * c);
    }
    if (described.split) {
        ++line;
        grid->addWidget(new QLabel(QStringLiteral("Итого:"), page), line, 0);
        grid->addWidget(totalBox(page, QStringLiteral("total%1_procedures0").arg(t)), line, 1);
        grid->addWidget(totalBox(page, QStringLiteral("total%1_dose0").arg(t)), line, 2);
    }
    if (described.examined) {
        grid->addWidget(totalBox(page, QStringLiteral("total%1_examinations").arg(t)), line, examCol);
        if (!star.isEmpty())
            grid->addWidget(new QLabel(star, page), line, examCol + 1);
    }
    if (!described.note.isEmpty()) {
        const QString mark = t == 2 ? QStringLiteral("* ") : star.isEmpty() ? QString() : star + u' ';
        grid->addWidget(new QLabel(mark + described.note, page), ++line, 0, 1, examCol + 2);
    }
    if (t == 2) // the note's second mark: at the gastro-intestinal row
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == u"желудочно-кишечного тракта;")
                label->setText(label->text() + QStringLiteral(" *"));
    grid->setRowStretch(line + 1, 1);
    grid->setColumnStretch(examCol + 2, 1);
    return page;
}

void PatientForm::computePage(int t)
{
    kit::FieldBinder::commitFocusedEditor();
    const PatientSheet::Totals totals = PatientSheet::compute(t, sheet_, doses_);
    QWidget* page = pages_->widget(t - 1);
    auto set = [&](const QString& name, double value, int decimals) {
        if (auto* box = page->findChild<QLineEdit*>(name))
            box->setText(shown(value, decimals));
    };
    for (const PatientSheet::GroupTotal& group : totals.groups) {
        const QString name = QStringLiteral("group%1_%2_%3_").arg(t).arg(group.row).arg(group.column);
        set(name + QStringLiteral("procedures"), group.procedures, 0);
        set(name + QStringLiteral("mean"), group.mean, 2);
    }
    for (int c = 0; c < 3; ++c) {
        set(QStringLiteral("total%1_procedures%2").arg(t).arg(c), totals.procedures[c], 0);
        set(QStringLiteral("total%1_dose%2").arg(t).arg(c), totals.dose[c], 2);
    }
    set(QStringLiteral("total%1_examinations").arg(t), totals.examinations, 0);
    sheetBinder_->load();
}

void PatientForm::restore()
{
    if (!shared::SayYN(u"Восстановить дозы за одну процедуру,", u"     принятые по умолчанию?"))
        return;
    if (!restoreDefaultDoses(doses_, state_, age_)) {
        sayNoDefaults();
        return;
    }
    doseBinder_->load();
}

void PatientForm::exit()
{
    if (editable_) {
        for (int t = 1; t <= PatientSheet::pages; ++t)
            computePage(t);
        const QString codes = QStringLiteral("1") + age_;
        if (!tables_.seekRow(codes))
            tables_.appendRow(QStringLiteral("1"), age_);
        PatientSheet::writeRow(sheet_, doses_, tables_.wrk1);
    }
    leave();
}

void patient(F3OldTables& tables, const State& state, const QString& g_age, const QString& s_age)
{
    const shared::Catalogue catalogue = catalogueOf(tables.dbfDir());
    dbf::Table sheet = catalogue.openTable(u"patient");
    dbf::Table doses = catalogue.openTable(u"dos_prm");
    if (!seekPassport(sheet, state, g_age))
        sheet.append({{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), state.gccodpr}, {QStringLiteral("age"), g_age}});
    if (!preparePatientDoses(doses, state, g_age))
        sayNoDefaults();
    PatientForm form(sheet, doses, tables, state, g_age, s_age);
    kit::runModal(form);
}

} // namespace territorial
