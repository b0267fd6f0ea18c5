/*
 * Builds the body of a source card step by step. The constructor puts the heading and names on
 * top, the card then calls text(), date(), number(), power() and nuclide() in the order its boxes
 * should appear, and finish() comes last. Every box is bound to its field through one FieldBinder,
 * which finish() tells to load the values and to follow the passport's editable flag.
 */
#include "territorial/passport/source_fields.h"

#include "dbf/table.h"
#include "kit/date_box.h"
#include "kit/field_binder.h"
#include "kit/form.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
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

// binder_ and boxes_ refer to heap objects that this class does not delete: the binder is given
// the card, and the form layout passes to the card's layout below. boxes_ goes in while still
// empty, which fixes its place under the names.
SourceFields::SourceFields(kit::Form& card, QVBoxLayout& layout, dbf::Table& source, EquipmentRegister& reg)
    : parent_(card), layout_(layout), reg_(reg), binder_(*new kit::FieldBinder(source, &card)), boxes_(*new QFormLayout)
{
    layout_.addWidget(headingLine(reg_.state.name_w1, &card));
    layout_.addWidget(new QLabel(reg_.c_name, &card));
    layout_.addWidget(new QLabel(reg_.c_name1, &card));
    layout_.addLayout(&boxes_);
}

// Call it once, after the last box: load() has to find the boxes bound, and the buttons are
// appended under what is there.
void SourceFields::finish(std::function<void()> removeSource)
{
    const bool editable = reg_.state.glyeare;
    binder_.load();
    binder_.setEditable(editable);
    auto* buttons = new QHBoxLayout;
    layout_.addLayout(buttons);
    QPushButton* removal =
        parent_.addButton(QStringLiteral("removeSource"), QStringLiteral("Удаление"), QString(), std::move(removeSource));
    // The button is made on a read-only passport too and merely hidden.
    removal->setVisible(editable);
    buttons->addWidget(removal);
    buttons->addStretch();
    buttons->addWidget(parent_.addExitButton(QStringLiteral("В ы х о д")));
}

// The field name serves twice, as the widget's object name and as the binding, so a box can be
// found by its field.
void SourceFields::add(QWidget* input, const char* field, const QString& caption)
{
    input->setObjectName(QString::fromLatin1(field));
    kit::addLabelledRow(&boxes_, caption, input);
    binder_.bind(input, QString::fromLatin1(field));
}

void SourceFields::text(const char* field, const QString& caption)
{
    add(new QLineEdit(&parent_), field, caption);
}

void SourceFields::date(const char* field, const QString& caption)
{
    add(new kit::DateBox(&parent_), field, caption);
}

void SourceFields::number(const char* field, int width, const QString& caption)
{
    add(new kit::NumberEdit(width, 0, &parent_), field, caption);
}

// Does by hand what add() does, because two inputs share one row. The parts are stored in separate
// fields and not multiplied here: 3.70 and 9 read as 3.70 E 9, that is 3.7 times ten to the ninth.
void SourceFields::power(const char* mantissa, const char* power, const QString& caption)
{
    auto* row = new QHBoxLayout;
    auto* m = new kit::NumberEdit(6, 2, &parent_);
    auto* p = new kit::NumberEdit(3, 0, &parent_);
    m->setObjectName(QString::fromLatin1(mantissa));
    p->setObjectName(QString::fromLatin1(power));
    binder_.bind(m, QString::fromLatin1(mantissa));
    binder_.bind(p, QString::fromLatin1(power));
    // The visible label belongs to the mantissa box, so the power box gets a name of its own.
    kit::nameInput(p, caption + QStringLiteral(", степень"));
    row->addWidget(m);
    row->addWidget(new QLabel(QStringLiteral("E"), &parent_));
    row->addWidget(p);
    row->addStretch();
    boxes_.addRow(kit::labelFor(caption, m, &parent_), row);
}

// The names are read once, when the box is made; later changes to the catalogue do not reach it.
void SourceFields::nuclide(const char* field, dbf::Table& catalogue, const QString& caption)
{
    add(kit::makeTypedCombo(nuclideNames(catalogue), &parent_), field, caption);
}

// Moves the table's current record and leaves it past the last one, so a caller that needs its
// position must restore it. An empty catalogue gives an empty list.
QStringList nuclideNames(dbf::Table& catalogue)
{
    QStringList names;
    for (bool ok = catalogue.first(); ok; ok = catalogue.next())
        names << catalogue.trimmedText(u"nuclide");
    return names;
}

} // namespace territorial
