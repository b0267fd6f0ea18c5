#include "organisation/person_kind.h"

namespace organisation {

namespace {

QStringList statusOptions()
{
    return {QStringLiteral("-весь год"), QStringLiteral("-прикоманд."), QStringLiteral("-уволен"),
        QStringLiteral("-на пенсию"), QStringLiteral("-умер")};
}

QStringList statusTips()
{
    return {QStringLiteral("В этом году доработал до конца года"),
        QStringLiteral("Прикомандирован или работает по совместительству"), QStringLiteral("В этом году уволен"),
        QStringLiteral("В этом году вышел на пенсию"), QStringLiteral("В этом году умер")};
}

QStringList kindTips(const QString& other)
{
    return {QStringLiteral("1- рентгеновское"), QStringLiteral("2- альфа"), QStringLiteral("3- бета"),
        QStringLiteral("4- гамма-излучение"), QStringLiteral("5- нейтронное"), other, QStringLiteral("7- радионуклид")};
}

QVariantMap newRow()
{
    return {{QStringLiteral("sex"), QStringLiteral("1")}, {QStringLiteral("status"), QStringLiteral("1")},
        {QStringLiteral("vid_ii"), QStringLiteral("1")}, {QStringLiteral("group"), QStringLiteral("1")}};
}

PersonKind makeStaff()
{
    using W = shared::AgeWarning;
    PersonKind k;
    k.table = QStringLiteral("person");
    k.professions = true;
    k.listCaption = QStringLiteral("Список персонала");
    k.gridHeader = QStringLiteral("Персонал");
    k.listExit = QStringLiteral("В   ы   х   о   д");
    k.numbersTaken = QStringLiteral("Номера персонала исчерпаны: номер 99999 занят!");
    k.newRow = newRow();
    k.editorCaption = QStringLiteral("Сведения о персонале");
    k.nameLabel = QStringLiteral("Фамилия имя и отчество  (полностью)");
    k.groupLabel = QStringLiteral("[ Группа]");
    k.groups = {QStringLiteral("гр. А"), QStringLiteral("гр. Б")};
    k.statuses = statusOptions();
    k.statusTips = statusTips();
    k.kindTips = kindTips(QStringLiteral("6- другие"));
    k.dotInName = QStringLiteral("Рекомендуется ввести ФИО полностью без точек!");
    k.ageOrder = {W::Under18, W::Over90, W::Over70};
    k.under18 = {QStringLiteral("Работнику меньше 18 лет!"), QString(), QStringLiteral("    РАЗБЕРИТЕСЬ!")};
    k.over90 = {QStringLiteral("Работнику больше 90 лет!"), QString(), QStringLiteral("    РАЗБЕРИТЕСЬ!")};
    k.over70 = {QStringLiteral("Работнику больше 70 лет!"), QString(), QStringLiteral("    РАЗБЕРИТЕСЬ!")};
    return k;
}

PersonKind makeCitizens()
{
    using W = shared::AgeWarning;
    PersonKind k;
    k.table = QStringLiteral("person_a");
    k.documents = true;
    k.listCaption = QStringLiteral("Список граждан");
    k.listTitle = QStringLiteral("АВАРИЙНОЕ (повышенное планируемое) облучение");
    k.gridHeader = QStringLiteral("Граждане");
    k.recordLabel = QStringLiteral("[ Запись ] ");
    k.listExit = QStringLiteral("В ы х о д");
    k.listExitTip = QStringLiteral("Закрытие формы");
    k.gridTypedWhenArchived = true;
    k.numbersTaken = QStringLiteral("Номера граждан исчерпаны: номер 99999 занят!");
    k.newRow = newRow();
    k.newRow.insert(QStringLiteral("vid_o"), QStringLiteral("1"));
    k.newRow.insert(QStringLiteral("doc"), QStringLiteral("G"));
    k.newRow.insert(QStringLiteral("n_o"), 1);
    k.editorCaption = QStringLiteral("Сведения о гражданах");
    k.editorTitle = QStringLiteral("АВАРИЙНОЕ (повышенное планируемое) ОБЛУЧЕНИЕ");
    k.nameLabel = QStringLiteral("Фамилия  имя  и отчество  (полностью)");
    k.groupLabel = QStringLiteral("[ Группа ]");
    k.groups = {QStringLiteral("гр. А"), QStringLiteral("гр. Б"), QStringLiteral("гр. 3"), QStringLiteral("гр. 4")};
    k.statuses = statusOptions() << QStringLiteral("-прочее");
    k.statusTips = statusTips() << QString();
    k.kindTips = kindTips(QStringLiteral("6- другие "));
    k.dotInName = QStringLiteral("Необходимо ввести ФИО полностью без точек!");
    k.dotRefused = true;
    k.ageOrder = {W::Under18, W::Over70, W::Over90};
    k.under18 = {QStringLiteral("Человеку меньше 18 лет!")};
    k.over70 = {QStringLiteral("Человеку больше 70 лет!")};
    k.over90 = {QStringLiteral("Человеку больше 90 лет!")};
    return k;
}

} // namespace

const PersonKind& staffKind()
{
    static const PersonKind kind = makeStaff();
    return kind;
}

const PersonKind& citizenKind()
{
    static const PersonKind kind = makeCitizens();
    return kind;
}

} // namespace organisation
