#include "territorial/shell/register/detail_o.h"

#include "dbf/table.h"
#include "kit/form_helpers.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

// A field wider than a one-line box (the full name) is shown whole, its words
// wrapped over as many lines of the widest box as it can fill.
QPlainTextEdit* linesFor(int characters, const QString& text, QWidget* parent)
{
    auto* box = new QPlainTextEdit(text, parent);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics metrics = box->fontMetrics();
    const int frame = 2 * box->frameWidth();
    const int margin = int(box->document()->documentMargin());
    const int lines = (characters + kit::kWidestBox - 1) / kit::kWidestBox;
    box->setFixedWidth(metrics.horizontalAdvance(QString(kit::kWidestBox + 1, u'н')) + frame + 2 * margin);
    // The last line must fit whole beside the document's margins, or the box scrolls.
    box->setFixedHeight(lines * metrics.lineSpacing() + frame + 4 * margin);
    return box;
}

} // namespace

DetailOForm::DetailOForm(const dbf::Table& common, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("Организация (предприятие)"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const struct {
        const char16_t* label;
        const char16_t* field;
    } rows[] = {
        {u"Полное  наименование организации", u"name"},
        {u"Сокращенное официальное наименование организации", u"s_name"},
        {u"Вид организации", u"type"},
        {u"Город", u"city"},
        {u"Улица", u"street"},
        {u"Дом", u"house"},
    };
    const bool onRow = common.isOpen() && !common.eof() && !common.bof();
    for (const auto& row : rows) {
        const QString field = QString::fromUtf16(row.field);
        const int index = common.isOpen() ? common.fieldIndex(field) : -1;
        const int width = index >= 0 ? common.fields().at(index).width : kit::kWidestBox;
        const QString text = onRow && index >= 0 ? common.trimmedText(field) : QString();
        // Read-only but enabled: the text can be selected and scrolled, and is shown from its start.
        QWidget* shown = nullptr;
        if (width > kit::kWidestBox) {
            shown = linesFor(width, text, this);
        } else {
            auto* box = new QLineEdit(text, this);
            kit::sizeForField(box, width);
            box->setCursorPosition(0);
            box->setReadOnly(true);
            shown = box;
        }
        shown->setObjectName(field);
        kit::addLabelledRow(form, QString::fromUtf16(row.label), shown);
    }
    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    layout->addWidget(exit, 0, Qt::AlignRight);
}

void Detail_o(const dbf::Table& common, QWidget* parent)
{
    DetailOForm form(common, parent);
    form.exec();
}

} // namespace territorial
