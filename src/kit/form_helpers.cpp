#include "kit/form_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace kit {

QString spokenText(const QString& labelText)
{
    QString spoken;
    spoken.reserve(labelText.size());
    for (qsizetype i = 0; i < labelText.size(); ++i) {
        if (labelText.at(i) == u'&') {
            if (i + 1 < labelText.size() && labelText.at(i + 1) == u'&')
                spoken += labelText.at(++i);
            continue;
        }
        spoken += labelText.at(i);
    }
    qsizetype end = spoken.size();
    while (end > 0 && (spoken.at(end - 1).isSpace() || spoken.at(end - 1) == u':'))
        --end;
    spoken.truncate(end);
    return spoken;
}

void nameInput(QWidget* input, const QString& text)
{
    input->setAccessibleName(spokenText(text));
}

QLabel* labelFor(const QString& text, QWidget* input, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(input);
    nameInput(input, text);
    return label;
}

void addLabelledRow(QFormLayout* form, const QString& text, QWidget* input)
{
    form->addRow(labelFor(text, input, form->parentWidget()), input);
}

void sizeForField(QWidget* box, int characters)
{
    const QFontMetrics metrics = box->fontMetrics();
    // The frame and margins of the style: what its size hint adds to its 17 x.
    const int frame = std::max(0, box->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x'));
    const int shown = std::clamp(characters, 1, kWidestBox) + 1;
    box->setFixedWidth(metrics.horizontalAdvance(QString(shown, u'н')) + frame);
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
