#include "territorial/form1dose/pers_ed.h"

#include "dbf/table.h"
#include "kit/date_box.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/table_model.h"
#include "shared/code_checks.h"
#include "shared/message_boxes.h"
#include "shared/person_boxes.h"
#include "shared/staff_rules.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace territorial {

namespace {

const QStringList arrmf = {QStringLiteral("муж."), QStringLiteral("жен.")};
const QStringList arrgr = {QStringLiteral("гр. А"), QStringLiteral("гр. Б")};
const QStringList arroc = {QStringLiteral("врач-рентгенолог"), QStringLiteral("врач-радиолог"),
    QStringLiteral("рентгенлаборант"), QStringLiteral("медсестра"), QStringLiteral("прочие")};
const QString noData = QStringLiteral("нет данных");
const QString okpdtr = QStringLiteral("Общероссийский классификатор профессий рабочих, должностей служащих и тарифных разрядов");

void addLabelledRowTip(QFormLayout* form, const QString& text, QWidget* input, const QString& toolTip)
{
    QLabel* label = kit::labelFor(text, input, input->parentWidget());
    label->setToolTip(toolTip);
    form->addRow(label, input);
}

void badInsuranceNumber() { shared::SayOk(u"НЕПРАВИЛЬНЫЙ номер ГПС!", u"", u"Проверьте   информацию!"); }

} // namespace

PersEd::PersEd(State& state, Tables tables, StaffLayout layout, int n_gr_ext, int n_gr_int, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , t_(tables)
    , layout_(layout)
    , editable_(state.glyeare)
    , n_gr_ext_(n_gr_ext)
    , n_gr_int_(n_gr_int)
{
    const bool current = layout_ == StaffLayout::Current;
    setWindowTitle(QStringLiteral("Сведения о персонале"));
    dbf::Table& person = t_.person;
    auto* layout0 = new QVBoxLayout(this);
    layout0->addWidget(headingLine(state_.name_w1, this));

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(person.fields().at(person.fieldIndex(u"name")).width);
    name_->setText(person.trimmedText(u"name"));
    birth_ = new kit::DateBox(this);
    birth_->setObjectName(QStringLiteral("date_bd"));
    birth_->setDate(person.date(u"date_bd"));
    numIns_ = new QLineEdit(this);
    numIns_->setObjectName(QStringLiteral("num_ins"));
    numIns_->setMaxLength(person.fields().at(person.fieldIndex(u"num_ins")).width);
    numIns_->setText(person.trimmedText(u"num_ins"));
    for (QWidget* box : {static_cast<QWidget*>(name_), static_cast<QWidget*>(birth_), static_cast<QWidget*>(numIns_)})
        box->installEventFilter(this);

    auto* top = new QFormLayout;
    layout0->addLayout(top);
    addLabelledRowTip(top, current ? QStringLiteral("Фамилия имя и отчество  (полностью)")
                                   : QStringLiteral("Фамилия  имя  и отчество  (полностью)"), name_, {});
    addLabelledRowTip(top, QStringLiteral("Дата рождения"), birth_, {});
    addLabelledRowTip(top, QStringLiteral("Страховой номер ГПС"), numIns_,
                      current ? QStringLiteral("ГПС -государственное пенсионное страхование") : QString());
    if (current) {
        auto* codF = new QLineEdit(this);
        codF->setObjectName(QStringLiteral("cod_f"));
        auto* nameF = new QPlainTextEdit(this);
        nameF->setObjectName(QStringLiteral("name_f"));
        nameF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        nameF->setMaximumHeight(60);
        addLabelledRowTip(top, QStringLiteral("Код профессии"), codF, okpdtr);
        addLabelledRowTip(top, QStringLiteral("Наименование профессии по ОКПДТР"), nameF, okpdtr);
        profession_ = new kit::FieldBinder(*t_.pers_1, this);
        profession_->bind(codF, QStringLiteral("cod_f"));
        profession_->bind(nameF, QStringLiteral("name_f"));
    }

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout0->addWidget(pages_, 1);
    auto* main = new QWidget(pages_);
    pages_->addWidget(main);
    auto* grid = new QGridLayout(main);

    // Status.
    auto* statusBox = new QGroupBox(QStringLiteral("Статус"), main);
    statusBox->setToolTip(QStringLiteral(
        "1- работал весь отчетный год; 2- прикомандирован в отчетном году; 3- уволился; 4- вышел на пенсию; 5- умер."));
    status_ = shared::optionGroup(new QVBoxLayout(statusBox), statusBox,
        {QStringLiteral("-весь год"), QStringLiteral("-прикоманд."), QStringLiteral("-уволен"), QStringLiteral("-на пенсию"),
            QStringLiteral("-умер")},
        {}, QStringLiteral("status"), person.trimmedText(u"status").toInt());
    grid->addWidget(statusBox, 0, 0, 3, 1);

    // Kinds of radiation.
    auto* kindsBox = new QGroupBox(QStringLiteral("[ Вид   ИИ ]"), main);
    kindsBox->setToolTip(QStringLiteral(
        "1- рентгеновское; 2- альфа; 3- бета; 4- гамма -излучения; 5- нейтронное; 6- другие; 7- радионуклид. "));
    kinds_ = shared::kindBoxes(kindsBox, person.trimmedText(u"vid_ii"));
    grid->addWidget(kindsBox, 0, 1);

    auto* choices = new QFormLayout;
    sex_ = new QComboBox(main);
    sex_->setObjectName(QStringLiteral("sex"));
    sex_->addItems(arrmf);
    sex_->setCurrentIndex(person.trimmedText(u"sex") == u"1" ? 0 : 1);
    group_ = new QComboBox(main);
    group_->setObjectName(QStringLiteral("group"));
    group_->addItems(arrgr);
    group_->setCurrentIndex(person.trimmedText(u"group") == u"1" ? 0 : 1);
    kit::addLabelledRow(choices, QStringLiteral("[ Пол ]"), sex_);
    kit::addLabelledRow(choices, QStringLiteral("[ Группа]"), group_);
    if (!current) {
        prof_ = kit::makeTypedCombo(arroc, main);
        prof_->setObjectName(QStringLiteral("prof"));
        const int p = person.trimmedText(u"prof").toInt();
        prof_->setEditText(p >= 1 && p <= 5 ? arroc.at(p - 1) : noData);
        auto* label = kit::labelFor(QStringLiteral("Выполняемая работа"), prof_, main);
        choices->addRow(label, prof_);
        const bool medical = state_.gctype == u"m";
        label->setVisible(medical);
        prof_->setVisible(medical);
    }
    grid->addLayout(choices, 1, 1);

    binder_ = new kit::FieldBinder(person, this);
    auto* doses = new QGridLayout;
    buildDoses(doses, 0, true);
    buildDoses(doses, 2, false);
    grid->addLayout(doses, 2, 1);

    auto* buttons = new QHBoxLayout;
    layout0->addLayout(buttons);
    if (current) {
        QPushButton* search = addButton(QStringLiteral("search"), QStringLiteral("Поиск"), {},
                                        [this] {
                                            pages_->setCurrentIndex(1);
                                            dictionary_->reload();
                                            t_.pdv->first();
                                            dictionary_->showCurrent();
                                            dictionaryView_->setFocus();
                                        });
        search->setVisible(editable_ && state_.gcwhat != u"c");
        buttons->addWidget(search);

        auto* dictionaryPage = new QWidget(pages_);
        auto* dictionaryLayout = new QVBoxLayout(dictionaryPage);
        dictionary_ = new kit::TableModel(*t_.pdv,
            {{QStringLiteral("name_f"), QStringLiteral("Наименование профессии/должности"), true},
             {QStringLiteral("cod_f"), QStringLiteral("Код"), true}}, this);
        dictionaryView_ = new QTableView(dictionaryPage);
        dictionaryView_->setObjectName(QStringLiteral("dictionary"));
        dictionaryView_->setModel(dictionary_);
        dictionary_->follow(dictionaryView_->selectionModel());
        kit::nameInput(dictionaryView_, QStringLiteral("Словарь профессий и должностей"));
        dictionaryLayout->addWidget(dictionaryView_, 1);
        auto* dictionaryButtons = new QHBoxLayout;
        dictionaryButtons->addWidget(addButton(QStringLiteral("take"), QStringLiteral("Занести данные из таблицы"), {},
                                               [this] { takeFromDictionary(); }));
        dictionaryButtons->addWidget(addButton(QStringLiteral("cancel"), QStringLiteral("Отмена"), {},
                                               [this] { pages_->setCurrentIndex(0); }));
        dictionaryLayout->addLayout(dictionaryButtons);
        pages_->addWidget(dictionaryPage);
    }
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В   ы   х   о   д")));

    if (!editable_) {
        for (QWidget* w : findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QSpinBox*>(w) || (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w)))
                w->setEnabled(false);
    }
    showSpinners();
}

void PersEd::buildDoses(QGridLayout* grid, int row, bool external)
{
    const bool current = layout_ == StaffLayout::Current;
    QWidget* parent = pages_->widget(0);
    auto* idk = new QCheckBox(current ? QStringLiteral("- при помощи ИДК ") : QStringLiteral("- наличие   ИДК "), parent);
    idk->setObjectName(external ? QStringLiteral("idk_ext") : QStringLiteral("idk_int"));
    kit::nameInput(idk, external ? QStringLiteral("Доза внешнего облучения при помощи ИДК")
                                 : QStringLiteral("Доза внутреннего облучения при помощи ИДК"));
    auto* spin = kit::makeSpinner(0, 99, parent);
    spin->setObjectName(external ? QStringLiteral("ext_gr") : QStringLiteral("int_gr"));
    auto* label = kit::labelFor(current ? QStringLiteral("по группе расчета") : QStringLiteral("Группа расчета"), spin, parent);
    if (current) {
        const QString tip = QStringLiteral("Если ничего не указано НЕ ОПРЕДЕЛЯЕТСЯ ВООБЩЕ");
        auto* heading = new QLabel(external ? QStringLiteral("Доза внешнего облу-") : QStringLiteral("Доза внутреннего облу-"), parent);
        auto* second = new QLabel(QStringLiteral("чения определяется "), parent);
        heading->setToolTip(tip);
        second->setToolTip(tip);
        auto* words = new QVBoxLayout;
        words->addWidget(heading);
        words->addWidget(second);
        grid->addLayout(words, row, 0, 2, 1);
    } else {
        grid->addWidget(new QLabel(external ? QStringLiteral("[ Внешнее облучение ]") : QStringLiteral("[ Внутреннее облучение ]"), parent),
                        row, 0, 2, 1);
    }
    grid->addWidget(idk, row, 1);
    grid->addWidget(label, row + 1, 1);
    grid->addWidget(spin, row + 1, 2);
    binder_->bind(idk, idk->objectName());
    binder_->bind(spin, spin->objectName());
    (external ? idkExt_ : idkInt_) = idk;
    (external ? extGr_ : intGr_) = spin;
    (external ? extLabel_ : intLabel_) = label;
    connect(binder_, &kit::FieldBinder::written, this, [this, external, spin](const QString& field) {
        if (field == spin->objectName())
            limitGroup(external);
        else if (field == (external ? u"idk_ext" : u"idk_int"))
            showSpinners();
    });
}

void PersEd::showSpinners()
{
    // With individual control the group is not used: its spinner hides.
    extGr_->setVisible(!idkExt_->isChecked());
    extLabel_->setVisible(!idkExt_->isChecked());
    intGr_->setVisible(!idkInt_->isChecked());
    intLabel_->setVisible(!idkInt_->isChecked());
    extGr_->setEnabled(editable_ && !idkExt_->isChecked());
    intGr_->setEnabled(editable_ && !idkInt_->isChecked());
}

void PersEd::limitGroup(bool external)
{
    const int count = external ? n_gr_ext_ : n_gr_int_;
    QSpinBox* spin = external ? extGr_ : intGr_;
    if (spin->value() <= count)
        return;
    const QString first = external ? QStringLiteral("Задано число групп внешнего облучения ")
                                   : QStringLiteral("Задано число групп внутреннего облучения ");
    shared::SayOk(first + QString::number(count).rightJustified(3, u' '));
    spin->setValue(count);
    binder_->commit(spin);
    refocus(spin);
}

bool PersEd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !refocusing_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveBox(static_cast<QWidget*>(watched));
    }
    return kit::Form::eventFilter(watched, event);
}

bool PersEd::leaveBox(QWidget* box)
{
    if (!editable_ || t_.person.recno() <= 0)
        return true;
    if (box == name_)
        return leaveName();
    if (box == birth_)
        return leaveBirthDate();
    if (box == numIns_)
        leaveInsuranceNumber();
    return true;
}

void PersEd::refocus(QWidget* box)
{
    // Back into the box without its check running again for the box just entered.
    refocusing_ = true;
    box->setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
}

bool PersEd::leaveName()
{
    if (name_->text().contains(u'.')) {
        shared::SayOk(u"Необходимо ввести ФИО полностью без точек!");
        refocus(name_);
        return false;
    }
    const QString name = shared::normalisedName(name_->text(), layout_ == StaffLayout::Current);
    t_.person.setValue(u"name", name);
    name_->setText(name);
    return true;
}

bool PersEd::leaveBirthDate()
{
    const QDate date = birth_->date();
    switch (birthDateCheck(date, state_.idate)) {
    case BirthDate::Under18:
        shared::SayOk(u"Работнику меньше 18 лет!", u"", u"    РАЗБЕРИТЕСЬ!");
        refocus(birth_);
        return false;
    case BirthDate::Over90:
        shared::SayOk(u"Работнику больше 90 лет!", u"", u"    РАЗБЕРИТЕСЬ!");
        refocus(birth_);
        return false;
    case BirthDate::Over70:
        if (!shared::SayYN(u"Работнику больше 70 лет!", u"", u"  Вы в этом уверены?")) {
            refocus(birth_);
            return false;
        }
        break;
    case BirthDate::Ok:
        break;
    }
    t_.person.setValue(u"date_bd", date);
    return true;
}

void PersEd::leaveInsuranceNumber()
{
    const QString typed = numIns_->text().trimmed();
    if (shared::T_GPS(typed)) {
        t_.person.setValue(u"num_ins", shared::T_GPS1(typed));
        numIns_->setText(shared::T_GPS1(typed));
        return;
    }
    t_.person.setValue(u"num_ins", typed);
    badInsuranceNumber();
}

void PersEd::takeFromDictionary()
{
    if (t_.pdv->recno() > 0 && !t_.pdv->eof()) {
        QString code = t_.pdv->text(u"cod_f").trimmed();
        if (code.startsWith(u'2') || code.startsWith(u'4'))
            code = code.left(11);
        t_.pers_1->setValue(u"name_f", t_.pdv->text(u"name_f").trimmed());
        t_.pers_1->setValue(u"cod_f", code);
        profession_->load();
    }
    pages_->setCurrentIndex(0);
}

bool PersEd::canLeave()
{
    if (!editable_)
        return true;
    if (QWidget* focus = focusWidget(); focus && !leaveBox(focus))
        return false;
    dbf::Table& person = t_.person;
    const QString vid = shared::kindDigits(kinds_);
    if (vid.isEmpty()) {
        shared::SayOk(u"Не указан [Вид ИИ]");
        return false;
    }
    if (person.trimmedText(u"name").isEmpty() || person.trimmedText(u"num_ins").isEmpty()
        || person.date(u"date_bd").isNull()) {
        if (!shared::SayYN(u"Не введена(ы) графа(ы) \"ФАМИЛИЯ И.О.\" или \"Стр. номер ГПС\" или \"Дата рожд.\"", u"",
                           u"           УДАЛИТЬ ИНФОРМАЦИЮ?"))
            return false;
        const QString year = person.text(u"year"), cod = person.text(u"cod"), num = person.text(u"num");
        person.deleteRow();
        deleteStaffRows(t_.dbfDir, year, cod, num, t_.pers_1);
        deleted_ = true;
        return true;
    }
    if (idkExt_->isChecked())
        person.setValue(u"ext_gr", 0);
    if (idkInt_->isChecked())
        person.setValue(u"int_gr", 0);
    if (layout_ == StaffLayout::Current && !shared::T_GPS(person.trimmedText(u"num_ins").trimmed()))
        badInsuranceNumber();
    person.setValue(u"sex", sex_->currentText().startsWith(u"муж.") ? QStringLiteral("1") : QStringLiteral("2"));
    person.setValue(u"group", group_->currentText().startsWith(u"гр. А") ? QStringLiteral("1") : QStringLiteral("2"));
    person.setValue(u"vid_ii", vid);
    person.setValue(u"status", QString::number(qMax(0, status_->checkedId())));
    if (prof_ && state_.gctype == u"m") {
        QString prof = QStringLiteral("5");
        for (int i = 0; i < arroc.size(); ++i)
            if (prof_->currentText().startsWith(arroc[i]))
                prof = QString::number(i + 1);
        person.setValue(u"prof", prof);
    }
    return true;
}

} // namespace territorial
