#include "territorial/form3dose/mdos_att.h"

#include "kit/run_modal.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

MdosAttForm::MdosAttForm(QWidget* parent) : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("Предупреждение"));
    auto* layout = new QVBoxLayout(this);
    for (const char16_t* line : {u"Внимание!", u"Выделенные красным цветом величины средних доз  завышены!",
                                 u"Проверьте исходные данные."}) {
        auto* label = new QLabel(QString::fromUtf16(line), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")), 0, Qt::AlignCenter);
}

void mdos_att(QWidget* parent)
{
    MdosAttForm form(parent);
    kit::runModal(form);
}

} // namespace territorial
