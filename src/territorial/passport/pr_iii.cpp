#include "territorial/passport/pr_iii.h"

#include "territorial/passport/equipment_register.h"
#include "territorial/passport/source_list_print.h"
#include "territorial/shell/state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

PrIiiForm::PrIiiForm(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(reg.state.sh_name + QStringLiteral("  ") + reg.state.gnyearw + QStringLiteral(" год"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Печать ведомости по радионуклидным источникам (РИ)"), this));
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // The preview runs with this form hidden.
    buttons->addWidget(addButton(QStringLiteral("sealed"), QStringLiteral("Закрытые РИ"), QString(), [=, this, &reg, &reports] {
        runChild([&, dbfDir] { printSealedSources(reg, dbfDir, reports); });
    }));
    buttons->addWidget(addButton(QStringLiteral("open"), QStringLiteral("Открытые РИ"), QString(), [=, this, &reg, &reports] {
        runChild([&, dbfDir] { printOpenSources(reg, dbfDir, reports); });
    }));
}

} // namespace territorial
