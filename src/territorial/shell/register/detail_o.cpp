#include "territorial/shell/register/detail_o.h"

#include "dbf/table.h"
#include "kit/form_helpers.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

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
        auto* box = new QLineEdit(this);
        box->setObjectName(field);
        // Read-only but enabled: the text can be selected and scrolled, and is shown from its start.
        const int index = common.isOpen() ? common.fieldIndex(field) : -1;
        kit::sizeForField(box, index >= 0 ? common.fields().at(index).width : kit::kWidestBox);
        if (onRow && index >= 0)
            box->setText(common.trimmedText(field));
        box->setCursorPosition(0);
        box->setReadOnly(true);
        kit::addLabelledRow(form, QString::fromUtf16(row.label), box);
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
