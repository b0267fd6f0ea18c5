#include "territorial/form1dose/idk_periods.h"

#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

IdkPeriods::IdkPeriods(State& state, dbf::Table& doses, const QString& name, int periods, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("Эффективная доза облучения"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    auto* who = new QLineEdit(name, this);
    who->setObjectName(QStringLiteral("who"));
    who->setReadOnly(true);
    kit::nameInput(who, QStringLiteral("Персонал"));
    layout->addWidget(who);
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    boxes->addRow(new QLabel(QStringLiteral("Период"), this), new QLabel(QStringLiteral("Эффективная доза, мЗв"), this));
    auto* binder = new kit::FieldBinder(doses, this);
    const QStringList captions = periodCaptions(periods, true);
    for (int i = 0; i < periods; ++i) {
        const QString field = QStringLiteral("dose%1").arg(i + 1);
        const dbf::Field& f = doses.fields().at(doses.fieldIndex(field));
        auto* box = new kit::NumberEdit(f.width, f.decimals, this);
        box->setObjectName(field);
        kit::addLabelledRow(boxes, captions.at(i), box);
        binder->bind(box, field);
    }
    binder->setEditable(state.glyeare);
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

} // namespace territorial
