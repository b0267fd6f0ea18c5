#include "kit/number_edit.h"

#include "dbf/number_text.h"
#include "kit/select_on_entry.h"

#include <QRegularExpressionValidator>

namespace kit {

NumberEdit::NumberEdit(int width, int decimals, QWidget* parent) : QLineEdit(parent), width_(width), decimals_(decimals)
{
    const int whole = qMax(1, width - (decimals > 0 ? decimals + 1 : 0));
    const QString pattern = decimals > 0 ? QStringLiteral("-?\\d{0,%1}(\\.\\d{0,%2})?").arg(whole).arg(decimals)
                                         : QStringLiteral("-?\\d{0,%1}").arg(whole);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    setMaxLength(width);
    setAlignment(Qt::AlignRight);
    selectOnEntry(this);
}

double NumberEdit::value() const
{
    return text().toDouble();
}

void NumberEdit::setValue(double value)
{
    const QString text = value == 0 ? QString()
                         : trailingZeros_ ? dbf::numberText(value, decimals_)
                                          : dbf::trimmedNumberText(value, decimals_);
    // A number wider than the box (from a file written elsewhere) is shown whole, not cut.
    setMaxLength(qMax(width_, int(text.size())));
    setText(text);
}

} // namespace kit
