#include "kit/form_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace kit {

QLabel* labelFor(const QString& text, QWidget* input, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(input);
    return label;
}

QSpinBox* makeSpinner(int minimum, int maximum, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    return spin;
}

QComboBox* makeTypedCombo(const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

} // namespace kit
