#include "shared/person_boxes.h"

#include "kit/form_helpers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace shared {

QButtonGroup* optionGroup(QBoxLayout* into, QWidget* parent, const QStringList& captions, const QStringList& tips,
                          const QString& namePrefix, int chosen)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], parent);
        option->setObjectName(namePrefix + QString::number(i + 1));
        if (!tips.value(i).isEmpty())
            option->setToolTip(tips[i]);
        group->addButton(option, i + 1);
        into->addWidget(option);
    }
    if (QAbstractButton* b = group->button(chosen))
        b->setChecked(true);
    return group;
}

QList<QCheckBox*> kindBoxes(QGroupBox* box, const QString& vid_ii, const QStringList& tips)
{
    QList<QCheckBox*> boxes;
    auto* layout = new QGridLayout(box);
    for (int i = 1; i <= 7; ++i) {
        auto* kind = new QCheckBox(box);
        kind->setObjectName(QStringLiteral("vid%1").arg(i));
        if (tips.isEmpty()) {
            kit::nameInput(kind, QStringLiteral("Вид ИИ %1").arg(i));
        } else {
            kind->setToolTip(tips.value(i - 1));
            kit::nameInput(kind, tips.value(i - 1));
        }
        kind->setChecked(vid_ii.contains(QChar(u'0' + i)));
        boxes.append(kind);
        // The line "1    2    3 ..." over the boxes, cut into its columns.
        layout->addWidget(new QLabel(QString::number(i), box), 0, i - 1, Qt::AlignCenter);
        layout->addWidget(kind, 1, i - 1, Qt::AlignCenter);
    }
    return boxes;
}

QString kindDigits(const QList<QCheckBox*>& boxes)
{
    QString vid;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            vid.append(QChar(u'1' + i));
    return vid;
}

} // namespace shared
