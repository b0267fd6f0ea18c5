#include "kit/password_dialog.h"

#include "kit/form_helpers.h"
#include "kit/keyboard_rule.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace kit {

namespace {

// Echo "*" whatever the platform's style draws, and no text cursor.
class MaskedEditStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

PasswordDialog::PasswordDialog(const QString& caption, const QString& label, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
    auto* style = new MaskedEditStyle;
    style->setParent(this);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("password"));
    edit_->setStyle(style);
    edit_->setEchoMode(QLineEdit::Password);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelFor(label, edit_, this));
    layout->addWidget(edit_);

    KeyboardRule::keepEnter(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, &QDialog::accept);
}

QString PasswordDialog::text() const
{
    return edit_->text();
}

} // namespace kit
