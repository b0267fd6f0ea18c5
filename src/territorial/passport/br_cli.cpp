#include "territorial/passport/br_cli.h"

#include "kit/field_binder.h"
#include "shared/message_boxes.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/passport/source_fields.h"
#include "territorial/shell/state.h"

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
    SourceFields source(*fields, *boxes, *this);
    source.text("type", QStringLiteral("Тип, обозначение источника"));
    source.text("num_f", QStringLiteral("Заводской номер источника"));
    source.text("num_p", QStringLiteral("Номер паспорта"));
    source.date("date_i", QStringLiteral("Дата изготовления"));
    source.number("period", 3, QStringLiteral("Назначенный срок службы, лет"));
    source.power("act_m", "act_p", QStringLiteral("Начальная активность, Бк"));
    source.nuclide("nucl", reg_.nuclide, QStringLiteral("Основной радионуклид"));
    source.text("okpo1", QStringLiteral("Код ОКПО, Изготовитель"));
    source.text("okpo2", QStringLiteral("Код ОКПО, Владелец"));
    source.text("ukt", QStringLiteral("Тип и номер УКТ"));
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
