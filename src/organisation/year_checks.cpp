#include "organisation/year_checks.h"

#include "organisation/catalogue.h"
#include "organisation/code_checks.h"
#include "organisation/org_register.h"

#include "shared/code_checks.h"
#include "shared/error_list.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "dbf/table.h"

namespace organisation {

namespace {

// Walks the rows of a table of persons of the year in stored order.
void walkYear(dbf::Table& t, const QString& year, const std::function<void()>& visit)
{
    for (bool ok = t.first(); ok; ok = t.next()) {
        if (t.trimmedText(u"year") == year)
            visit();
    }
}

QString cleanedCode(const QString& stored)
{
    QString code = stored;
    while (code.endsWith(u' '))
        code.chop(1);
    code.remove(u' ');
    code.remove(u'-');
    code.remove(u'\\');
    return code;
}

} // namespace

YearChecks::YearChecks(QString dbfDir, QString year, OrgRegister& reg, dbf::Table& common)
    : dbfDir_(std::move(dbfDir))
    , year_(std::move(year))
    , reg_(reg)
    , common_(common)
{
}

QString YearChecks::list(Check check)
{
    switch (check) {
    case Check::Okpo:
        return QStringLiteral("comm_err");
    case Check::StaffNumbers:
    case Check::CitizenNumbers:
        return QStringLiteral("pers_err");
    case Check::ProfessionCodes:
        return QStringLiteral("cods_err");
    default:
        return QStringLiteral("dose_err");
    }
}

QString YearChecks::templateName(Check check)
{
    switch (check) {
    case Check::LowDoses:
        return QStringLiteral("dos_err");
    case Check::StaffWithoutDose:
    case Check::CitizensWithoutDose:
        return QStringLiteral("dos1_err");
    default:
        return list(check);
    }
}

QStringList YearChecks::question(Check check)
{
    const bool errors = list(check) != u"dose_err";
    return {QStringLiteral("Информация протестирована!"), QString(),
        errors ? QStringLiteral("Показать ОШИБКИ?") : QStringLiteral("Показать результат?")};
}

QStringList YearChecks::noFinding(Check check)
{
    QString line = QStringLiteral("ОШИБОК НЕТ");
    if (check == Check::LowDoses)
        line = QStringLiteral("Доз <= 0,04мЗв НЕТ!");
    else if (check == Check::StaffWithoutDose || check == Check::CitizensWithoutDose)
        line = QStringLiteral("Отсутствие доз не зарегистрировано!");
    return {QStringLiteral("Информация протестирована!"), QString(), line};
}

int YearChecks::run(Check check, const Progress& progress)
{
    switch (check) {
    case Check::Okpo:
        return okpo(progress);
    case Check::StaffNumbers:
        return numbers(QStringLiteral("person"), false, progress);
    case Check::ProfessionCodes:
        return professionCodes(progress);
    case Check::LowDoses:
        return doses(QStringLiteral("person"), true, progress);
    case Check::StaffWithoutDose:
        return doses(QStringLiteral("person"), false, progress);
    case Check::CitizenNumbers:
        return numbers(QStringLiteral("person_a"), true, progress);
    case Check::CitizensWithoutDose:
        return doses(QStringLiteral("person_a"), false, progress);
    }
    return 0;
}

QString YearChecks::shortName(const QString& cod)
{
    const auto known = names_.constFind(cod);
    if (known != names_.constEnd())
        return *known;
    const QString name = common_.seek(common_.makeKey({year_, cod}), dbf::SeekMode::WholeKey)
        ? common_.text(u"s_name").trimmed()
        : QString();
    names_.insert(cod, name);
    return name;
}

int YearChecks::okpo(const Progress& progress)
{
    shared::ErrorList errors(dbfDir_, list(Check::Okpo));
    dbf::Table& reg = reg_.table();
    const qint64 recno = reg.recno();
    int examined = 0;
    dbf::KeyRange::ofParts(reg, {year_}).forEach([&](dbf::Table& row) {
        const bool card = common_.seek(common_.makeKey({year_, row.trimmedText(u"cod")}), dbf::SeekMode::WholeKey);
        const QString code = card ? common_.text(u"okpo").trimmed() : QString();
        if (!T_OKPO(code))
            errors.add({{QStringLiteral("okpo"), code}, {QStringLiteral("s_name"), row.text(u"s_name").trimmed()}});
        if (progress)
            progress(++examined);
    });
    if (recno > 0)
        reg.goTo(recno);
    return errors.count();
}

int YearChecks::numbers(const QString& table, bool citizens, const Progress& progress)
{
    shared::ErrorList errors(dbfDir_, list(Check::StaffNumbers));
    dbf::Table persons = dbf::Table::open(shared::Catalogue::tableFile(dbfDir_, table));
    int examined = 0;
    walkYear(persons, year_, [&] {
        if (citizens && persons.text(u"doc") != u"G")
            return;
        const QString number = persons.text(u"num_ins").trimmed();
        if (!T_GPS(number)) {
            errors.add({{QStringLiteral("num_ins"), number}, {QStringLiteral("name"), persons.text(u"name").trimmed()},
                {QStringLiteral("s_name"), shortName(persons.trimmedText(u"cod"))}});
        } else if (const QString shown = shared::T_GPS1(number); !number.startsWith(shown)) {
            persons.setValue(u"num_ins", shown);
        }
        if (progress)
            progress(++examined);
    });
    return errors.count();
}

int YearChecks::professionCodes(const Progress& progress)
{
    shared::ErrorList errors(dbfDir_, list(Check::ProfessionCodes));
    dbf::Table persons = dbf::Table::open(shared::Catalogue::tableFile(dbfDir_, u"person"));
    dbf::Table pers_1 = catalogueOf(dbfDir_).openTable(u"pers_1");
    int examined = 0;
    walkYear(persons, year_, [&] {
        if (!pers_1.seek(pers_1.makeKey({year_, persons.trimmedText(u"cod"), persons.trimmedText(u"num")}), dbf::SeekMode::WholeKey))
            return;
        if (progress)
            progress(++examined);
        const QString stored = pers_1.trimmedText(u"cod_f");
        const QString code = cleanedCode(stored);
        if (!shared::T_CodPD(code)) {
            errors.add({{QStringLiteral("cod_f"), code}, {QStringLiteral("name"), persons.text(u"name").trimmed()},
                {QStringLiteral("s_name"), shortName(persons.trimmedText(u"cod"))}});
        } else if (!stored.startsWith(code)) {
            pers_1.setValue(u"cod_f", code);
        }
    });
    return errors.count();
}

int YearChecks::doses(const QString& table, bool low, const Progress& progress)
{
    shared::ErrorList errors(dbfDir_, list(Check::LowDoses));
    dbf::Table persons = dbf::Table::open(shared::Catalogue::tableFile(dbfDir_, table));
    int examined = 0;
    walkYear(persons, year_, [&] {
        const double dose = persons.number(u"d_sum");
        if (low ? dose >= 0 && dose <= 0.04 : dose == -1)
            errors.add({{QStringLiteral("s_name"), shortName(persons.trimmedText(u"cod"))},
                {QStringLiteral("name"), persons.text(u"name").trimmed()},
                {QStringLiteral("d_sum"), dbf::numberText(dose, 2).rightJustified(6, u' ')}});
        if (progress)
            progress(++examined);
    });
    return errors.count();
}

} // namespace organisation
