#include "territorial/form1dose/periodicity.h"

#include "shared/period_row.h"

#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

namespace territorial {

QStringList periodicityTexts()
{
    return {QStringLiteral("за месяц"), QStringLiteral("за квартал"), QStringLiteral("за полугодие"),
            QStringLiteral("за год")};
}

int periodCount(QStringView code)
{
    const QStringView c = code.trimmed();
    if (c == u"1")
        return 12;
    if (c == u"2")
        return 4;
    if (c == u"3")
        return 2;
    return 1;
}

Periodicity readPeriodicity(const QString& dbfDir, const State& state)
{
    dbf::Table per_dose = catalogueOf(dbfDir).openTable(u"per_dose");
    shared::ensurePeriodRow(per_dose, state.gnyearw, state.gccodpr);
    return {per_dose.trimmedText(u"p_idk_ext"), per_dose.trimmedText(u"p_idk_int"), per_dose.trimmedText(u"p_gr_ext"),
            per_dose.trimmedText(u"p_gr_int")};
}

QStringList periodCaptions(int periods, bool individual)
{
    switch (periods) {
    case 2:
        return individual ? QStringList{QStringLiteral("I-ое полугодие"), QStringLiteral("II-ое полугодие")}
                          : QStringList{QStringLiteral("I"), QStringLiteral("II")};
    case 4:
        return individual ? QStringList{QStringLiteral("I-ый квартал"), QStringLiteral("II-ой квартал"),
                                        QStringLiteral("III-ий квартал"), QStringLiteral("IV-ый квартал")}
                          : QStringList{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")};
    case 12:
        return individual
            ? QStringList{QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
                          QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"), QStringLiteral("Июль"),
                          QStringLiteral("Август"), QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"),
                          QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")}
            : QStringList{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                          QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"),
                          QStringLiteral("IX"), QStringLiteral("X"), QStringLiteral("XI"), QStringLiteral("XII")};
    default:
        return {QStringLiteral("Год")};
    }
}

QString groupDoseHeading(int periods)
{
    switch (periods) {
    case 2:
        return QStringLiteral("Доза,  мЗв (за полугодие)");
    case 4:
        return QStringLiteral("Доза,  мЗв ( за квартал )");
    case 12:
        return QStringLiteral("Доза,  мЗв ( за месяц  )");
    default:
        return QStringLiteral("Доза,  мЗв");
    }
}

} // namespace territorial
