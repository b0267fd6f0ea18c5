#include "territorial/form1dose/pers_eqv.h"

#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

PersEqv::PersEqv(State& state, dbf::Table& pers_ekv, const QString& name, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("Эквивалентные дозы на часть тела"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    auto* who = new QLineEdit(name, this);
    who->setReadOnly(true);
    kit::nameInput(who, QStringLiteral("Персонал"));
    layout->addWidget(who);
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    boxes->addRow(new QLabel(QStringLiteral("Часть тела"), this), new QLabel(QStringLiteral("Эквивалентная доза, мЗв"), this));
    auto* binder = new kit::FieldBinder(pers_ekv, this);
    const std::pair<const char*, const char16_t*> organs[] = {
        {"d_ekv11", u"Хрусталик глаза"}, {"d_ekv12", u"Кожа"}, {"d_ekv13", u"Кисти рук и стопы"}};
    for (const auto& [field, caption] : organs) {
        const QString f = QString::fromLatin1(field);
        const dbf::Field& def = pers_ekv.fields().at(pers_ekv.fieldIndex(f));
        auto* box = new kit::NumberEdit(def.width, def.decimals, this);
        box->setObjectName(f);
        kit::addLabelledRow(boxes, QString::fromUtf16(caption), box);
        binder->bind(box, f);
    }
    binder->setEditable(state.glyeare);
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

} // namespace territorial
