/*
 * Lets the user edit one text and hands it back without changes the user did not make. The
 * constructor keeps the given text and its line end, gives the box a copy with plain line feeds
 * and records what the box returns for it. txt_memo() compares with that record to choose between
 * the original and the converted edit.
 */
#include "territorial/passport/edt_memo.h"

#include "territorial/passport/section_widgets.h"

#include "kit/form_helpers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

// The line end a text uses (its first one); CR LF, as memo texts have it, for a text of one line.
QString lineEndOf(const QString& text)
{
    // The first line end decides: "a\r\nb\nc" gives CR LF. A CR as the last character gives CR,
    // the bounds test coming before the look ahead.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace

EdtMemo::EdtMemo(const QString& name_w1, const QString& title2, const QString& txt_memo, bool l_edit,
                 QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , given_(txt_memo)
    , lineEnd_(lineEndOf(txt_memo))
{
    setObjectName(QStringLiteral("edt_memo"));
    setWindowTitle(QStringLiteral("Редактирование/просмотр текстового поля РГ-паспорта организации"));

    QLineEdit* heading = headingLine(name_w1, this);

    auto* title = new QPlainTextEdit(title2, this);
    title->setObjectName(QStringLiteral("title2"));
    title->setReadOnly(true);
    title->setEnabled(false);
    title->setFixedHeight(54);
    kit::nameInput(title, QStringLiteral("Раздел"));

    box_ = new QPlainTextEdit(this);
    box_->setObjectName(QStringLiteral("txt_memo"));
    kit::nameInput(box_, QStringLiteral("Текст раздела"));
    QString text = txt_memo;
    // The pairs go first; replacing single CRs first would turn each CR LF into two line feeds and
    // double the lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box_->setPlainText(text);
    // What the box gives back for the untouched text: the yardstick of a change.
    shown_ = box_->toPlainText();
    box_->setReadOnly(!l_edit);
    box_->setTabChangesFocus(true);

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(title);
    layout->addWidget(box_, 1);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(760, 520);
    box_->setFocus();
}

QString EdtMemo::txt_memo() const
{
    QString text = box_->toPlainText();
    // Typing that was undone by hand compares equal too and returns the original.
    if (text == shown_)
        return given_;
    return text.replace(u'\n', lineEnd_);
}

} // namespace territorial
