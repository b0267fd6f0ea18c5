#include "organisation/form_parts.h"

#include "kit/form_helpers.h"
#include "kit/number_edit.h"

#include <QLineEdit>

namespace organisation {

QLineEdit* headingLine(const QString& name_w1, QWidget* parent)
{
    auto* heading = new QLineEdit(name_w1, parent);
    heading->setObjectName(QStringLiteral("name_w1"));
    heading->setReadOnly(true);
    kit::nameInput(heading, QStringLiteral("Организация"));
    return heading;
}

kit::NumberEdit* figureBox(const QString& objectName, double value, int width, int decimals, const QString& spoken,
                           QWidget* parent)
{
    auto* box = new kit::NumberEdit(width, decimals, parent);
    box->setObjectName(objectName);
    box->setValue(value);
    box->setReadOnly(true);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(width + 1, u'0')));
    kit::nameInput(box, spoken);
    return box;
}

} // namespace organisation
