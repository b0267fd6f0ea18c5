#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QWidget;

namespace shared {

// Pieces of the person editors of both programs.

// Options numbered from 1 (object names namePrefix1, namePrefix2...), each with
// its tool tip where one is given; the option numbered `chosen` is selected.
QButtonGroup* optionGroup(QBoxLayout* into, QWidget* parent, const QStringList& captions, const QStringList& tips,
                          const QString& namePrefix, int chosen);

// The seven boxes of the kinds of radiation (vid1 to vid7) in `box`, under
// their digits, ticked by the digits of vid_ii. Without tips each box is named
// "Вид ИИ n" and has no tool tip.
QList<QCheckBox*> kindBoxes(QGroupBox* box, const QString& vid_ii, const QStringList& tips = {});
// vid_ii of the ticked boxes: their digits, ascending.
QString kindDigits(const QList<QCheckBox*>& boxes);

} // namespace shared
