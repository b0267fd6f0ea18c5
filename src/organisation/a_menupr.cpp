#include "organisation/a_menupr.h"

#include "organisation/about_o1.h"
#include "organisation/archive_commands.h"
#include "organisation/correction.h"
#include "organisation/org_br12.h"
#include "organisation/org_n12.h"
#include "organisation/program.h"
#include "organisation/reg_cho1.h"


#include "kit/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace organisation {

namespace {

void entry(Program& program, QMenu* menu, const QString& objectName, const QString& text, const QString& status,
    bool offered, std::function<void()> action)
{
    kit::addEntry(menu, objectName, text, status, offered, [&program, action] { program.run(action); });
}

} // namespace

void a_MenuPr(Program& program)
{
    kit::ProgramWindow& window = program.window();
    QMenuBar* bar = kit::freshMenuBar(window, QStringLiteral("a_MenuPr"));

    State& s = program.state();
    Program* p = &program;

    QMenu* service = kit::addPad(bar, QStringLiteral("service"), QStringLiteral("&Сервис"),
        QStringLiteral("Архивация данных и их восстановление, просмотр внутренних(рабочих) таблиц, выход из приложения"), true);
    service->addSeparator();
    entry(program, service, QStringLiteral("7za_Do"), QStringLiteral("Создание   резервной   копии   данных"),
        QStringLiteral("Создание резервной копии баз данных"), !s.gm11,
        [p] { za7_Do(p->folder()); });
    entry(program, service, QStringLiteral("7za_Re"), QStringLiteral("Восстановление данных из резервной копии"),
        QStringLiteral("Извлечение информации из резерной копии "), true,
        [p] { za7_Re(p->folder(), [p](int code) { p->EndPRG(code); }); });
    service->addSeparator();
    service->addSeparator();
    entry(program, service, QStringLiteral("Corr_O1"), QStringLiteral("Коррекция информации в БД"),
        QStringLiteral("Проверка и коррекция информации в базе данных"), true,
        [p] { Corr_O1(p->folder(), p->state().gm11, &p->window()); });
    service->addSeparator();
    service->addSeparator();
    entry(program, service, QStringLiteral("exit"), QStringLiteral("Выход"), QStringLiteral("Выход из приложения"), true,
        [p] { p->EndPRG(0); });
    service->addSeparator();

    QMenu* organisation = kit::addPad(bar, QStringLiteral("organisation"), QStringLiteral("&Организация"),
        QStringLiteral("Работа с отчетными формами организаций и ввод новой организации"), !s.gm3);
    organisation->addSeparator();
    entry(program, organisation, QStringLiteral("Org_Br12"), QStringLiteral("Составление отчетных форм"),
        QStringLiteral("Работа(просмотр, редакция, печать и т.д.)с формами №1-ДОЗ и №3-ДОЗ организаций"), true,
        [p] { Org_Br12(p->state(), p->folder(), p->reports()); });
    organisation->addSeparator();
    entry(program, organisation, QStringLiteral("Org_N12"), QStringLiteral("Первоначальный ввод организации"),
        QStringLiteral("Ввод новой организации для работы с формами №1-ДОЗ, №2-ДОЗ, и №3-ДОЗ"), true,
        [p] { Org_N12(p->state(), p->folder(), p->reports()); });
    organisation->addSeparator();

    QMenu* help = kit::addPad(bar, QStringLiteral("help"), QStringLiteral("&Справка"),
        QStringLiteral("Вывод справочной информации по работе с программой"), true);
    help->addSeparator();
    // Its first letter is the Latin capital O.
    entry(program, help, QStringLiteral("about_o1"), QStringLiteral("O программе"), QStringLiteral("Информация о приложении"),
        true, [p] {
            About_o1 form(p->state(), &p->window());
            form.exec();
        });
    help->addSeparator();
    help->addSeparator();
    entry(program, help, QStringLiteral("reg_cho1"), QStringLiteral("Замена регистрации"),
        QStringLiteral("Замена номеров района и организации"), !s.gm11, [p] {
            Reg_cho1 form(p->state(), p->folder(), &p->window());
            form.exec();
            if (form.changed())
                p->EndPRG(0);
        });
    help->addSeparator();
}

} // namespace organisation
