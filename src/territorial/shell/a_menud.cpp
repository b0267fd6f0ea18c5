#include "territorial/shell/a_menud.h"

#include "territorial/shell/about_co.h"
#include "territorial/shell/const_c.h"
#include "territorial/shell/exchange/archive_procedures.h"
#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/program.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/new_ps_co.h"

#include "kit/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace territorial {

namespace {

QMenu* pad(QMenuBar* bar, const QString& objectName, const QString& prompt, const QString& status, bool offered)
{
    return kit::addPad(bar, objectName, prompt, status, offered);
}

void entry(Program& program, QMenu* menu, const QString& objectName, const QString& text, const QString& status,
    std::function<void()> action)
{
    kit::addEntry(menu, objectName, text, status, true, [&program, action] { program.run(action); });
}

} // namespace

void a_MenuD(Program& program)
{
    MainWindow& window = program.window();
    QMenuBar* bar = kit::freshMenuBar(window, QStringLiteral("a_MenuD"));

    State& s = program.state();
    Program* p = &program;

    QMenu* service = pad(bar, QStringLiteral("service"), QStringLiteral("&Сервис"),
        QStringLiteral("Архивация данных и их восстановление, просмотр внутренних(рабочих) таблиц, выход из приложения"), true);
    service->addSeparator();
    entry(program, service, QStringLiteral("Arch_DoT"), QStringLiteral("Создание  резервной  копии"),
        QStringLiteral("Создание резервной копии баз данных"), [p] { Arch_DoT(exchangeContext(*p)); });
    entry(program, service, QStringLiteral("Arch_ReT"), QStringLiteral("Восстановление  данных"),
        QStringLiteral("Извлечение информации из резерной копии "), [p] { Arch_ReT(exchangeContext(*p)); });
    service->addSeparator();
    entry(program, service, QStringLiteral("ConstC"), QStringLiteral("Повторяющаяся информация"),
        QStringLiteral("Ввод фамилии имени и отчества Государственного санитарного врача"), [p] {
            ConstC form(p->dbf(), &p->window());
            form.exec();
        });
    service->addSeparator();
    service->addSeparator();
    entry(program, service, QStringLiteral("exit"), QStringLiteral("Выход"), QStringLiteral("Выход из приложения"),
        [p] { p->EndPRG(0); });
    service->addSeparator();
    service->addSeparator();

    QMenu* organisation = pad(bar, QStringLiteral("organisation"), QStringLiteral("&Организация"),
        QStringLiteral("Работа с паспортами организаций, выдача заключения, удаление и печать паспорта"), !s.gm3);
    organisation->addSeparator();
    entry(program, organisation, QStringLiteral("Br_PspTO"), QStringLiteral("Работа с отчетными формами организаций"),
        QStringLiteral("Работа(просмотр, редакция, печать и т.д.)с отчетными формами организаций"), [p] { Br_PspTO(*p); });
    organisation->addSeparator();
    entry(program, organisation, QStringLiteral("New_PsTO"), QStringLiteral("Ввод новой организации (предприятия)"),
        QStringLiteral("Заведение новой организации с клавиатуры"), [p] { New_PsTO(*p); });
    organisation->addSeparator();
    organisation->addSeparator();

    QMenu* input = pad(bar, QStringLiteral("input"), QStringLiteral("&Ввод информации"),
        QStringLiteral("Ввод информации и тестирование информации в электронном виде"), !s.gm3);
    input->addSeparator();
    entry(program, input, QStringLiteral("Tst_Info"), QStringLiteral("Проверка информации от организации"),
        QStringLiteral("Проверка кода ОКПО и номеров ГПС персонала в организации"), [p] { Tst_Info(exchangeContext(*p)); });
    input->addSeparator();
    entry(program, input, QStringLiteral("In_PspCO"), QStringLiteral("Прием информации от организации"),
        QStringLiteral("Прием информации от организации в электронном виде"), [p] { In_PspCO(exchangeContext(*p), p->state().gcstrf, p->state().sh_name); });
    input->addSeparator();
    input->addSeparator();

    QMenu* help = pad(bar, QStringLiteral("help"), QStringLiteral("&Справка"),
        QStringLiteral("Вывод справочной информации по работе с программой"), true);
    help->addSeparator();
    entry(program, help, QStringLiteral("About_Co"), QStringLiteral("O программе"), QStringLiteral("Информация о приложении"),
        [p] {
            About_Co form(p->state(), &p->window());
            form.exec();
        });
    help->addSeparator();
    help->addSeparator();
}

} // namespace territorial
