#include "territorial/passport/br_cli.h"

#include "shared/message_boxes.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/source_fields.h"

#include <QVBoxLayout>

namespace territorial {

BrCliForm::BrCliForm(EquipmentRegister& reg, QWidget* parent)
    : kit::Form(Closable::Yes, parent), reg_(reg), recno_(reg.w_cli.recno())
{
    setWindowTitle(QStringLiteral("Закрытый радионуклидный источник"));
    auto* layout = new QVBoxLayout(this);
    SourceFields source(*this, *layout, reg_.w_cli, reg_);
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
    source.finish([this] { removeSource(); });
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
