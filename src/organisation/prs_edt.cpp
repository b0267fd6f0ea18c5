#include "organisation/prs_edt.h"

#include "organisation/code_checks.h"
#include "organisation/form_parts.h"
#include "organisation/person_kind.h"
#include "organisation/staff_record.h"
#include "organisation/state.h"

#include "shared/code_checks.h"
#include "shared/message_boxes.h"
#include "shared/person_boxes.h"
#include "shared/staff_rules.h"

#include "kit/checked_boxes.h"
#include "kit/cp1251_validator.h"
#include "kit/date_box.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/guard.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace organisation {

namespace {

QLineEdit* textBox(dbf::Table& table, const char16_t* field, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf16(field));
    box->setMaxLength(table.fields().at(table.fieldIndex(field)).width);
    box->setValidator(new kit::Cp1251Validator(box));
    box->setText(table.trimmedText(field));
    kit::sizeForField(box, box->maxLength());
    return box;
}

void badInsuranceNumber() { shared::SayOk(u"НЕПРАВИЛЬНЫЙ номер ГПС!", u"", u"Проверьте   информацию!"); }

} // namespace

PrsEdt::PrsEdt(const State& state, dbf::Table& person, dbf::Table* pers_1, const PersonKind& kind, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , person_(person)
    , pers_1_(pers_1)
    , kind_(kind)
    , editable_(state.glyeare)
{
    setObjectName(kind_.professions ? QStringLiteral("prs_edt1") : QStringLiteral("prs_edt2"));
    setWindowTitle(kind_.editorCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    if (!kind_.editorTitle.isEmpty())
        layout->addWidget(new QLabel(kind_.editorTitle, this), 0, Qt::AlignCenter);

    checks_ = new kit::CheckedBoxes([this](QWidget* left) { return leaveBox(left); }, this);
    binder_ = new kit::FieldBinder(person_, this);
    auto* top = new QFormLayout;
    layout->addLayout(top);
    name_ = textBox(person_, u"name", this);
    kit::addLabelledRow(top, kind_.nameLabel, name_);
    birth_ = new kit::DateBox(this);
    birth_->setObjectName(QStringLiteral("date_bd"));
    binder_->bind(birth_, QStringLiteral("date_bd"));
    kit::addLabelledRow(top, QStringLiteral("Дата рождения"), birth_);
    numIns_ = textBox(person_, u"num_ins", this);
    if (kind_.documents) {
        auto* box = new QGroupBox(QStringLiteral("Документ:"), this);
        auto* row = new QHBoxLayout(box);
        document_ = shared::optionGroup(row, box, {QStringLiteral("- свидет. ГПС"), QStringLiteral("- полис ОМС ")}, {},
                            QStringLiteral("doc"), person_.trimmedText(u"doc") == u"M" ? 2 : 1);
        top->addRow(box);
        kit::addLabelledRow(top, QStringLiteral("Номер"), numIns_);
    } else {
        kit::addLabelledRow(top, QStringLiteral("Страховой номер ГПС"), numIns_);
    }
    for (QWidget* box : {static_cast<QWidget*>(name_), static_cast<QWidget*>(birth_), static_cast<QWidget*>(numIns_)})
        checks_->add(box);
    if (kind_.professions) {
        codF_ = textBox(*pers_1_, u"cod_f", this);
        checks_->add(codF_);
        auto* nameF = new QPlainTextEdit(this);
        nameF->setObjectName(QStringLiteral("name_f"));
        nameF->setMaximumHeight(60);
        profession_ = new kit::FieldBinder(*pers_1_, this);
        profession_->bind(nameF, QStringLiteral("name_f"));
        kit::addLabelledRow(top, QStringLiteral("Код профессии"), codF_);
        kit::addLabelledRow(top, QStringLiteral("Наименование профессии по ОКПДТР"), nameF);
    }
    layout->addWidget(choices(), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")));
    layout->addLayout(buttons);

    binder_->load();
    if (profession_)
        profession_->load();
    if (!editable_) {
        binder_->setEditable(false);
        if (profession_)
            profession_->setEditable(false);
        for (QWidget* w : findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QSpinBox*>(w)
                || (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w)))
                w->setEnabled(false);
        findChild<QLineEdit*>(QStringLiteral("name_w1"))->setEnabled(true);
    }
    name_->setFocus();
}

PrsEdt::~PrsEdt()
{
    // The boxes lose the focus while they are destroyed: no check for that.
    delete checks_;
}

QWidget* PrsEdt::choices()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* statusBox = new QGroupBox(QStringLiteral("Статус"), page);
    statusBox->setToolTip(QStringLiteral(
        "1- работал весь отчетный год; 2- прикомандирован в отчетном году; 3- уволился; 4- вышел на пенсию; 5- умер."));
    status_ = shared::optionGroup(new QVBoxLayout(statusBox), statusBox, kind_.statuses, kind_.statusTips, QStringLiteral("status"),
                      person_.trimmedText(u"status").toInt());
    grid->addWidget(statusBox, 0, 0, 3, 1);

    auto* kindsBox = new QGroupBox(QStringLiteral("[ Вид   ИИ ]"), page);
    kindsBox->setToolTip(QStringLiteral(
        "1- рентгеновское; 2- альфа; 3- бета; 4- гамма-излучение; 5- нейтронное; 6- другие; 7- радионуклид. "));
    kinds_ = shared::kindBoxes(kindsBox, person_.trimmedText(u"vid_ii"), kind_.kindTips);
    grid->addWidget(kindsBox, 0, 1);

    auto* picks = new QFormLayout;
    sex_ = new QComboBox(page);
    sex_->setObjectName(QStringLiteral("sex"));
    sex_->addItems(state_.arrmf);
    sex_->setCurrentIndex(person_.trimmedText(u"sex") == u"1" ? 0 : 1);
    group_ = new QComboBox(page);
    group_->setObjectName(QStringLiteral("group"));
    group_->addItems(kind_.groups);
    const int g = person_.trimmedText(u"group").toInt();
    group_->setCurrentIndex(g >= 1 && g < kind_.groups.size() ? g - 1 : kind_.groups.size() - 1);
    kit::addLabelledRow(picks, QStringLiteral("[ Пол ]"), sex_);
    kit::addLabelledRow(picks, kind_.groupLabel, group_);
    grid->addLayout(picks, 1, 1);

    auto* methods = new QGridLayout;
    addMethods(methods, 0, true);
    addMethods(methods, 2, false);
    grid->addLayout(methods, 2, 1);

    if (kind_.documents) {
        auto* exposureBox = new QGroupBox(QStringLiteral("Облучение:"), page);
        auto* row = new QHBoxLayout(exposureBox);
        exposure_ = shared::optionGroup(row, exposureBox, {QStringLiteral("- аварийное"), QStringLiteral("- планируемое повышенное ")},
                            {}, QStringLiteral("vid_o"), person_.trimmedText(u"vid_o") == u"А" ? 1 : 2);
        auto* number = kit::makeSpinner(1, 9, page);
        number->setObjectName(QStringLiteral("n_o"));
        binder_->bind(number, QStringLiteral("n_o"));
        row->addWidget(kit::labelFor(QStringLiteral("[ Номер ]"), number, exposureBox));
        row->addWidget(number);
        grid->addWidget(exposureBox, 3, 0, 1, 2);
    }
    return page;
}

void PrsEdt::addMethods(QGridLayout* grid, int row, bool external)
{
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
    const QString tip = QStringLiteral("Если ничего не указано НЕ ОПРЕДЕЛЯЕТСЯ ВООБЩЕ");
    auto* heading = new QLabel(external ? QStringLiteral("Доза внешнего облу-") : QStringLiteral("Доза внутреннего облу-"), parent);
    auto* second = new QLabel(QStringLiteral("чения определяется "), parent);
    heading->setToolTip(tip);
    second->setToolTip(tip);
    grid->addWidget(heading, row, 0);
    grid->addWidget(second, row + 1, 0);
    const QString dose = external ? QStringLiteral("Доза внешнего облучения ") : QStringLiteral("Доза внутреннего облучения ");
    auto* idk = new QCheckBox(QStringLiteral("- при помощи ИДК "), parent);
    idk->setObjectName(external ? QStringLiteral("idk_ext") : QStringLiteral("idk_int"));
    kit::nameInput(idk, dose + QStringLiteral("при помощи ИДК"));
    auto* other = new QCheckBox(QStringLiteral("- другим методом"), parent);
    other->setObjectName(external ? QStringLiteral("ext_gr") : QStringLiteral("int_gr"));
    kit::nameInput(other, dose + QStringLiteral("другим методом"));
    grid->addWidget(idk, row, 1);
    grid->addWidget(other, row + 1, 1);
    const bool byIdk = person_.logical(external ? u"idk_ext" : u"idk_int");
    idk->setChecked(byIdk);
    other->setChecked(!byIdk && person_.number(external ? u"ext_gr" : u"int_gr") > 0);
    // The two ways of one dose exclude each other.
    const auto pair = [this, idk, other] {
        other->setEnabled(editable_ && !idk->isChecked());
        idk->setEnabled(editable_ && !other->isChecked());
    };
    connect(idk, &QCheckBox::toggled, this, pair);
    connect(other, &QCheckBox::toggled, this, pair);
    pair();
    (external ? idkExt_ : idkInt_) = idk;
    (external ? otherExt_ : otherInt_) = other;
}

QWidget* PrsEdt::leaveBox(QWidget* box)
{
    if (!editable_ || person_.recno() <= 0 || person_.eof())
        return nullptr;
    QWidget* keep = nullptr;
    const bool done = kit::runGuarded([&] {
        if (box == name_)
            keep = leaveName();
        else if (box == birth_)
            leaveBirthDate();
        else if (box == numIns_)
            leaveInsuranceNumber();
        else if (box == codF_)
            leaveProfessionCode();
    });
    return done ? keep : box;
}

QWidget* PrsEdt::leaveName()
{
    if (name_->text().contains(u'.')) {
        shared::SayOk(kind_.dotInName);
        if (kind_.dotRefused)
            return name_;
    }
    const QString name = shared::normalisedName(name_->text(), true);
    person_.setValue(u"name", name);
    name_->setText(name);
    return nullptr;
}

void PrsEdt::leaveBirthDate()
{
    // The binder writes the date; a text that is no date it refuses itself.
    if (birth_->date().isNull())
        return;
    const QList<shared::AgeWarning> found = shared::ageWarnings(birth_->date(), state_.idate);
    for (const shared::AgeWarning w : kind_.ageOrder) {
        if (!found.contains(w))
            continue;
        const QStringList& lines = w == shared::AgeWarning::Under18 ? kind_.under18
            : w == shared::AgeWarning::Over70                      ? kind_.over70
                                                                    : kind_.over90;
        shared::sayOkLines(lines);
    }
}

void PrsEdt::leaveInsuranceNumber()
{
    const QString typed = numIns_->text().trimmed();
    // A policy number is taken as typed.
    if (document_ && document_->checkedId() != 1) {
        person_.setValue(u"num_ins", numIns_->text());
        return;
    }
    if (T_GPS(typed)) {
        const QString shown = shared::T_GPS1(typed);
        person_.setValue(u"num_ins", shown);
        numIns_->setText(shown);
        return;
    }
    person_.setValue(u"num_ins", numIns_->text());
    badInsuranceNumber();
}

void PrsEdt::leaveProfessionCode()
{
    const ProfessionCode code = professionCode(codF_->text());
    if (!code.valid)
        shared::SayOk(u"НЕВЕРНЫЙ код профессии/должности!", u"", u"Проверьте информацию!");
    pers_1_->setValue(u"cod_f", code.stored);
    codF_->setText(code.stored);
}

QString PrsEdt::kinds() const
{
    return shared::kindDigits(kinds_);
}

bool PrsEdt::canLeave()
{
    if (!editable_)
        return true;
    if (!checks_->checkFocused())
        return false;
    if (kinds().isEmpty()) {
        shared::SayOk(u"Не указан [Вид ИИ]");
        return false;
    }
    if (person_.trimmedText(u"name").trimmed().isEmpty() || person_.trimmedText(u"num_ins").trimmed().isEmpty()
        || person_.date(u"date_bd").isNull()) {
        if (shared::SayYN(u"Не введена(ы) графа(ы) \"ФАМИЛИЯ И.О.\" или \"Стр. номер ГПС\" или \"Дата рожд.\"", u"",
                          u"           УДАЛИТЬ ИНФОРМАЦИЮ?"))
            deletePerson();
        return true;
    }
    if (pers_1_ && (pers_1_->trimmedText(u"cod_f").trimmed().isEmpty() || pers_1_->trimmedText(u"name_f").trimmed().isEmpty())
        && shared::SayYN(u"Не введена(ы) графа(ы) \"Код профессии\" или \"Наименование профессии\"", u"",
                         u"           УДАЛИТЬ ИНФОРМАЦИЮ?")) {
        deletePerson();
        return true;
    }
    store();
    return true;
}

void PrsEdt::deletePerson()
{
    const QStringList key = {person_.text(u"year"), person_.text(u"cod"), person_.text(u"num")};
    if (pers_1_)
        dbf::KeyRange::ofParts(*pers_1_, key).forEach([](dbf::Table& r) { r.deleteRow(); });
    person_.deleteRow();
    deleted_ = true;
}

void PrsEdt::store()
{
    const bool idkExt = idkExt_->isChecked(), idkInt = idkInt_->isChecked();
    const bool otherExt = otherExt_->isChecked() && !idkExt, otherInt = otherInt_->isChecked() && !idkInt;
    person_.setValue(u"sex", sex_->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    person_.setValue(u"group", QString::number(group_->currentIndex() + 1));
    person_.setValue(u"vid_ii", kinds());
    person_.setValue(u"idk_ext", idkExt);
    person_.setValue(u"ext_gr", otherExt ? 1 : 0);
    person_.setValue(u"idk_int", idkInt);
    person_.setValue(u"int_gr", otherInt ? 1 : 0);
    if (status_->checkedId() > 0)
        person_.setValue(u"status", QString::number(status_->checkedId()));
    if (kind_.documents) {
        person_.setValue(u"vid_o", exposure_->checkedId() == 1 ? QStringLiteral("А") : QStringLiteral("П"));
        person_.setValue(u"doc", document_->checkedId() == 1 ? QStringLiteral("G") : QStringLiteral("M"));
        return;
    }
    // The staff's doses follow the ways of determination; the citizens' wait for the grids.
    const StoredDoses d = storedDoses(person_.number(u"d_ext"), person_.number(u"d_int"), idkExt || otherExt,
                                      idkInt || otherInt);
    person_.setValue(u"d_ext", d.d_ext);
    person_.setValue(u"d_int", d.d_int);
    person_.setValue(u"d_sum", d.d_sum);
}

} // namespace organisation
