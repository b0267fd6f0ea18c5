#include "territorial/passport/eqp_add.h"

#include "kit/date_box.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "shared/message_boxes.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/passport/source_list.h"
#include "territorial/shell/state.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

const char16_t* const sourceKinds[] = {u" - генерирующий ИИИ;", u" - закрытый источник излучения;",
                                       u" - открытый источник излучения;", u" - прочее."};

} // namespace

EqpAddForm::EqpAddForm(EquipmentRegister& reg, QWidget* parent)
    : kit::Form(Closable::No, parent), reg_(reg), recno_(reg.w_eqp1.recno())
{
    setWindowTitle(QStringLiteral("Источник ионизирующего излучения"));
    const bool editable = reg_.state.glyeare;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(reg_.state.name_w1, this));
    layout->addWidget(new QLabel(reg_.c_name, this));

    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    fields_ = new kit::FieldBinder(reg_.w_eqp1, this);
    auto* name1 = new QLineEdit(this);
    auto* number = new QLineEdit(this);
    auto* made = new kit::DateBox(this);
    const std::tuple<QWidget*, const char*, const char16_t*> inputs[] = {
        {name1, "name1", u"Наименование оборудования"},
        {number, "w_number", u"Заводской номер"},
        {made, "w_date", u"Дата изготовления"}};
    for (const auto& [input, field, caption] : inputs) {
        input->setObjectName(QString::fromLatin1(field));
        kit::addLabelledRow(boxes, QString::fromUtf16(caption), input);
        fields_->bind(input, QString::fromLatin1(field));
    }
    fields_->setEditable(editable);

    layout->addWidget(new QLabel(QStringLiteral("[ Характеристика источника ионизирующего излучения: ]"), this));
    auto* options = new QGridLayout;
    layout->addLayout(options);
    kinds_ = new QButtonGroup(this);
    for (int kind = 1; kind <= 4; ++kind) {
        auto* option = new QRadioButton(QString::fromUtf16(sourceKinds[kind - 1]), this);
        option->setObjectName(QStringLiteral("opgrv%1").arg(kind));
        option->setEnabled(editable);
        kinds_->addButton(option, kind);
        options->addWidget(option, kind - 1, 0);
        const bool sources = kind == 2 || kind == 3;
        const QString caption = sources ? (editable ? QStringLiteral("Уточнить") : QStringLiteral("Просмотреть"))
                                        : (editable ? QStringLiteral("Редакция") : QStringLiteral("Просмотр"));
        details_[kind - 1] = addButton(QStringLiteral("detail%1").arg(kind), caption, QString(),
                                       [this, kind] { openSources(kind); });
        options->addWidget(details_[kind - 1], kind - 1, 1);
    }
    const int stored = int(reg_.w_eqp1.number(u"opgrv"));
    if (QAbstractButton* option = kinds_->button(stored))
        option->setChecked(true);
    choose(stored);
    connect(kinds_, &QButtonGroup::idClicked, this, &EqpAddForm::choose);
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

void EqpAddForm::choose(int kind)
{
    reg_.c_og = kind;
    for (int k = 1; k <= 4; ++k)
        details_[k - 1]->setEnabled(k == kind && (k == 2 || k == 3));
}

void EqpAddForm::openSources(int kind)
{
    if (kind != 2 && kind != 3)
        return;
    reg_.w_eqp1.goTo(recno_);
    reg_.c_name1 = reg_.w_eqp1.trimmedText(u"name1");
    reg_.n_num = reg_.w_eqp1.trimmedText(u"num");
    SourceList sources(reg_, kind == 2 ? SourceList::Sealed : SourceList::Open, this);
    runChild(sources);
    reg_.w_eqp1.goTo(recno_);
}

void EqpAddForm::onLeave()
{
    if (!reg_.state.glyeare || !reg_.w_eqp1.goTo(recno_))
        return;
    if (reg_.w_eqp1.trimmedText(u"name1").isEmpty()) {
        shared::SayOk(u"Не введено наименование оборудования!", u"Информация   УДАЛЯЕТСЯ!");
        const QString sn = reg_.w_eqp1.trimmedText(u"sn");
        const QString num = reg_.w_eqp1.trimmedText(u"num");
        reg_.w_eqp1.deleteRow();
        reg_.deleteSources(sn, num);
        return;
    }
    reg_.w_eqp1.setValue(u"opgrv", reg_.c_og);
}

} // namespace territorial
