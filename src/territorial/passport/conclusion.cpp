#include "territorial/passport/conclusion.h"

#include "territorial/shell/register/passport_rows.h"

#include "shared/catalogue.h"
#include "shared/round_1.h"

#include "dbf/table.h"

#include <QStringList>

#include <functional>
#include <utility>

namespace territorial {

namespace {

// Nominal risk coefficients, per Sv.
constexpr double personnelRisk = 0.056;
constexpr double publicRisk = 0.073;

// Visits the passport's rows of a table of another section, in its index order;
// a table this folder does not have yet has none.
void forPassportRows(const shared::Catalogue& catalogue, QStringView name, const QString& year, const QString& cod,
                     const std::function<void(const dbf::Table&)>& visit)
{
    if (!catalogue.find(name) || !dbf::Table::exists(shared::Catalogue::tableFile(catalogue.dbfFolder(), name)))
        return;
    dbf::Table table = catalogue.openTable(name);
    for (qint64 recno : passportRows(table, year, cod)) {
        if (table.goTo(recno))
            visit(table);
    }
}

QString withoutTrailingBreaks(QString text)
{
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n'))
        text.chop(1);
    return text;
}

QString perYear(double risk) { return shared::Round_1(risk) + QStringLiteral(" случаев в год;"); }

QStringList recommendations()
{
    return {
        QStringLiteral("  1. Проведение гигиенической оценки условий труда и аттестации рабочих мест, на которых "
                       "используются источники ионизирующего излучения."),
        QStringLiteral("  2. Проведение инвентаризации источников ионизирующего излучения организации, замена "
                       "радионуклидных источников с истекшим сроком эксплуатации или экспертиза продления срока их "
                       "эксплуатации, замена технически и морально устаревших установок, содержащих источники."),
        QStringLiteral("  3. Своевременная проверка технического состояния аппаратов и установок."),
        QStringLiteral("  4. Приведение документации по радиационной безопасности в соответствие с действующими "
                       "нормативными документами, представление на согласование в территориальное управление "
                       "Тормидан положения и программы производственного радиационного контроля и контрольных "
                       "уровней."),
        QStringLiteral("  5. Обучение и проверка знаний персонала и лиц, ответственных за радиационную безопасность "
                       "и производственный радиационный контроль"),
        QStringLiteral("  6. Получение лицензии на деятельность с генерирующими источниками ионизирующего излучения."),
        QStringLiteral("  7. Осуществление производственного контроля радиационной безопасности в объеме программы, "
                       "согласованной с территориальным управлением Тормидан."),
        QStringLiteral("  8. Проведение индивидуального дозиметрического контроля персонала группы \"А\"."),
        QStringLiteral("  9. Своевременное заполнение в соответствии с утвержденными методическими документами и "
                       "представление форм государственного статистического наблюдения №1-ДОЗ, №2-ДОЗ и №3-ДОЗ."),
    };
}

} // namespace

ConclusionFigures conclusionFigures(const shared::Catalogue& catalogue, const dbf::Table& card, const QString& year,
                                    const QString& cod, bool medical)
{
    ConclusionFigures f;
    f.year = year;
    f.medical = medical;
    f.prs_a6 = card.number(u"prs_a6");
    f.prs_a7 = card.number(u"prs_a7");
    f.prs_b6 = card.number(u"prs_b6");
    f.prs_b7 = card.number(u"prs_b7");
    f.pers_a = card.number(u"pers_a");
    f.pers_b = card.number(u"pers_b");
    f.col_a = card.number(u"col_a");
    f.col_b = card.number(u"col_b");

    bool doseRow = false;
    forPassportRows(catalogue, u"dose_c", year, cod, [&](const dbf::Table& t) {
        if (std::exchange(doseRow, true))
            return;
        f.popl = t.number(u"popl");
        f.col_popl = t.number(u"col_popl");
        f.popl_1 = t.number(u"popl_1");
    });
    forPassportRows(catalogue, u"accident", year, cod, [&](const dbf::Table& t) {
        f.accidents.append({t.date(u"date"), withoutTrailingBreaks(t.text(u"extract"))});
    });
    if (medical) {
        bool summaryRow = false;
        forPassportRows(catalogue, u"met_dosf", year, cod, [&](const dbf::Table& t) {
            if (std::exchange(summaryRow, true))
                return;
            for (int i = 1; i <= 6; ++i)
                f.procedures += t.number(QStringLiteral("fpr_%1").arg(i));
            f.sum_dos = t.number(u"sum_dos");
        });
    }
    return f;
}

QString generatedConclusion(const ConclusionFigures& f)
{
    QStringList lines;
    lines << QStringLiteral(" Информация, содержащаяся в радиационно-гигиеническом паспорте за ") + f.year
                 + QStringLiteral(" год, (не) достоверна.");
    lines << QStringLiteral(" Радиационная обстановка на территории организации в отчетном году удовлетворительная "
                            "(нормальная/неудовлетворительная).");
    const double excesses = f.prs_a6 + f.prs_a7 + f.prs_b6 + f.prs_b7;
    if (excesses > 0)
        lines << QStringLiteral(" В отчетном году в организации отмечено ") + shared::Round_1(excesses)
                     + QStringLiteral(" случаев превышений основных дозовых пределов для персонала");
    if (f.popl_1 > 0)
        lines << QStringLiteral(" В отчетном году отмечено ") + shared::Round_1(f.popl_1)
                     + QStringLiteral(" случаев превышений основных дозовых пределов для населения зоны наблюдения за "
                                      "счет деятельности организации");
    if (excesses + f.popl_1 < 1)
        lines << QStringLiteral(" Превышений основных дозовых пределов в отчетном году в организации не отмечено.");

    if (!f.accidents.isEmpty()) {
        lines << QString() << QStringLiteral(" В отчетном году на предприятии произошли следующие аварии и происшествия:");
        for (const ConclusionFigures::Accident& a : f.accidents) {
            const QString date = a.date.isValid()
                ? QStringLiteral("Дата:   ") + a.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ;")
                : QStringLiteral("Дата: - не указана;");
            lines << date + QStringLiteral("  краткое описание: ") + a.extract;
        }
    }

    const double personnelDose = f.col_a + f.col_b;
    const double persons = f.pers_a + f.pers_b;
    const double personnelMean = persons > 0 ? personnelDose / persons : 0;
    const double publicDose = f.medical ? f.sum_dos : f.col_popl;
    const double publicCount = f.medical ? f.procedures : f.popl;
    const double publicMean = publicCount != 0 ? publicDose / publicCount : 0;
    lines << QString() << QStringLiteral(" Радиационные риски за счет деятельности организации в отчетном году составляют:");
    lines << QStringLiteral("  -- индивидуальный риск для персонала ") + perYear(personnelRisk * personnelMean);
    lines << QStringLiteral("  -- индивидуальный риск для населения ") + perYear(publicRisk * publicMean);
    lines << QStringLiteral("  -- коллективный     риск для персонала ") + perYear(personnelRisk * personnelDose);
    lines << QStringLiteral("  -- коллективный     риск для населения ") + perYear(publicRisk * publicDose);

    lines << QString() << QStringLiteral(" Необходимо предусмотреть в ") + QString::number(f.year.toInt() + 1)
                 + QStringLiteral(" году выполнение следующих мероприятий:")
          << QString();
    lines << recommendations();
    return lines.join(u'\r') + u'\r';
}

} // namespace territorial
