/*
 * Makes the exit button, putting & before the first х of the caption: "В ы х о д" becomes "В ы &х
 * о д".
 */
#include "territorial/shell/exit_button.h"

namespace territorial {

QPushButton* exitButton(const QString& spacedCaption, QWidget* parent)
{
    QString caption = spacedCaption;
    const qsizetype at = caption.indexOf(u'х');
    if (at >= 0)
        caption.insert(at, u'&');
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("exit"));
    // Keeps Enter in a dialog from pressing exit merely because the button has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace territorial
