#include "territorial/passport/br_cli.h"

#include "kit/date_box.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "shared/message_boxes.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

BrCliForm::BrCliForm(EquipmentRegister& reg, QWidget* parent)
    : kit::Form(Closable::Yes, parent), reg_(reg), recno_(reg.w_cli.recno())
{
    setWindowTitle(QStringLiteral("Закрытый радионуклидный источник"));
    const bool editable = reg_.state.glyeare;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(reg_.state.name_w1, this));
    layout->addWidget(new QLabel(reg_.c_name, this));
    layout->addWidget(new QLabel(reg_.c_name1, this));
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    auto* fields = new kit::FieldBinder(reg_.w_cli, this);
    auto add = [&](QWidget* input, const char* field, const QString& caption) {
        input->setObjectName(QString::fromLatin1(field));
        kit::addLabelledRow(boxes, caption, input);
        fields->bind(input, QString::fromLatin1(field));
    };
    add(new QLineEdit(this), "type", QStringLiteral("Тип, обозначение источника"));
    add(new QLineEdit(this), "num_f", QStringLiteral("Заводской номер источника"));
    add(new QLineEdit(this), "num_p", QStringLiteral("Номер паспорта"));
    add(new kit::DateBox(this), "date_i", QStringLiteral("Дата изготовления"));
    add(new kit::NumberEdit(3, 0, this), "period", QStringLiteral("Назначенный срок службы, лет"));
    auto* activity = new QHBoxLayout;
    auto* mantissa = new kit::NumberEdit(6, 2, this);
    auto* power = new kit::NumberEdit(3, 0, this);
    mantissa->setObjectName(QStringLiteral("act_m"));
    power->setObjectName(QStringLiteral("act_p"));
    fields->bind(mantissa, QStringLiteral("act_m"));
    fields->bind(power, QStringLiteral("act_p"));
    kit::nameInput(power, QStringLiteral("Начальная активность, Бк, степень"));
    activity->addWidget(mantissa);
    activity->addWidget(new QLabel(QStringLiteral("E"), this));
    activity->addWidget(power);
    activity->addStretch();
    boxes->addRow(kit::labelFor(QStringLiteral("Начальная активность, Бк"), mantissa, this), activity);
    QStringList nuclides;
    for (bool ok = reg_.nuclide.first(); ok; ok = reg_.nuclide.next())
        nuclides << reg_.nuclide.trimmedText(u"nuclide");
    reg_.w_cli.goTo(recno_);
    add(kit::makeTypedCombo(nuclides, this), "nucl", QStringLiteral("Основной радионуклид"));
    add(new QLineEdit(this), "okpo1", QStringLiteral("Код ОКПО, Изготовитель"));
    add(new QLineEdit(this), "okpo2", QStringLiteral("Код ОКПО, Владелец"));
    add(new QLineEdit(this), "ukt", QStringLiteral("Тип и номер УКТ"));
    fields->load();
    fields->setEditable(editable);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton* removal = addButton(QStringLiteral("removeSource"), QStringLiteral("Удаление"), QString(),
                                     [this] { removeSource(); });
    removal->setVisible(editable);
    buttons->addWidget(removal);
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В ы х о д")));
}

void BrCliForm::removeSource()
{
    if (!shared::SayYN(u"Удалить информации о закрытом источнике излучения?"))
        return;
    if (reg_.w_cli.goTo(recno_))
        reg_.w_cli.deleteRow();
    leave();
}

} // namespace territorial
