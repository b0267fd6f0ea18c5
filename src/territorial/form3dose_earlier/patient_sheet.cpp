#include "territorial/form3dose_earlier/patient_sheet.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "territorial/form3dose_earlier/earlier_cells.h"

namespace territorial {

namespace {

using Line = PatientSheet::Line;
using Group = PatientSheet::Group;
using Cells = EarlierCells;

QString t(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A group whose caption is followed by its items, one a line, numbered from `first`.
Group listed(int row, const char16_t* caption, int first, std::initializer_list<const char16_t*> items)
{
    Group group{row, {{t(caption)}}};
    int n = first;
    for (const char16_t* item : items)
        group.lines << Line{t(item), n++};
    return group;
}

// A group of one item on its caption's line.
Group single(int row, const char16_t* caption, int item, int second = 0)
{
    return Group{row, {{t(caption), item, second}}};
}

Group withProphylactic(Group group)
{
    group.lines << Line{QStringLiteral("(в т.ч. профилактические)"), group.lines.last().item, 0, true};
    return group;
}

QList<PatientSheet::Page> makePages()
{
    const char16_t* chest = u"органов грудной клетки:";
    const char16_t* spine = u"опорно-двигательной системы:";
    Group fluoroOther{7, {{t(u"прочие:")}, {t(u"- пищевод;"), 4, 9}, {t(u"- прочие."), 5, 10}}};
    return {
        {t(u"Флюорография"), t(u"Флюорографические процедуры:"), {},
         {withProphylactic(single(1, chest, 1)),
          listed(2, spine, 2, {u"- плечевой пояс, лопатка, ключица;", u"- шейные позвонки;", u"- грудные позвонки;", u"- поясничные позвонки."}),
          single(3, u"желудочно-кишечного тракта;", 6), single(4, u"головы (черепа);", 7),
          single(5, u"челюстно-лицевая область;", 8), single(6, u"мочеполовой системы;", 9), single(7, u"прочие.", 10)},
         false, true, false},
        {t(u"Рентгенография"), t(u"Рентгенографические процедуры:"), t(u"Примечание - исследования ЖКТ отнесены в рентгеноскопию."),
         {withProphylactic(single(1, chest, 1)),
          listed(2, spine, 2,
                 {u"- плечевой пояс, лопатка, ключица;", u"- шейные позвонки;", u"- грудные позвонки;", u"- поясничные позвонки;",
                  u"- ребра, грудина;", u"- таз, крестец;", u"- тазобедренные суставы;", u"- бедро;", u"- конечности."}),
          single(3, u"желудочно-кишечного тракта;", 11), single(4, u"головы (черепа);", 12),
          single(5, u"челюстно-лицевой области (стоматологию);", 13), single(6, u"мочеполовой системы;", 14),
          listed(7, u"прочие:", 15, {u"- придаточные пазухи носа;", u"- прочие."})},
         false, true, false},
        {t(u"Рентгеноскопия"), t(u"Рентгеноскопические виды исследований:"),
         t(u"Примечание - в рентгеноскопии одно исследование соответствует одной процедуре"),
         {single(1, u"органов грудной клетки;", 1, 6), single(3, u"желудочно-кишечного тракта;", 2, 7),
          single(6, u"мочеполовой системы;", 3, 8), fluoroOther},
         true, true, true},
        {t(u"Комп. томография"), t(u"Компьютерная томография:"),
         t(u"Примечание - в компьютерной томографии одно исследование соответствует одной процедуре, в которую входит несколько сканов."),
         {single(1, u"органов грудной клетки;", 1),
          listed(2, spine, 2, {u"- шейные позвонки;", u"- поясничные позвонки;", u"- таз, крестец."}),
          single(3, u"желудочно-кишечного тракта;", 5), single(4, u"головы (черепа);", 6),
          listed(7, u"прочие:", 7, {u"- печень;", u"- почки;", u"- прочие."})},
         true, true, false},
        {t(u"Радиоуклидные"), t(u"Радионуклидная диагностика:"), {},
         {listed(1, chest, 1, {u"- легкие (перфузионная сцинтиграфия);", u"- легкие (пульмонография)."}),
          listed(2, spine, 3, {u"- скелет;", u"- сердечно-сосудистая система."}),
          listed(3, u"желудочно-кишечного тракта:", 5,
                 {u"- всасывание кишечника;", u"- экскреторная функция кишечника;", u"- поджелудочная железа;", u"- печень, селезенка."}),
          listed(4, u"головы (черепа):", 9,
                 {u"- головной мозг;", u"- щитовидная железа (сканирование);", u"- щитовидная железа (накопит. функция)."}),
          listed(6, u"мочеполовой системы:", 12, {u"- почки;", u"- прочие."}), single(7, u"прочие.", 14)},
         false, false, false},
        {t(u"Прочие"), t(u"Прочие:"), {},
         {withProphylactic(listed(1, chest, 1, {u"- мамография;"})),
          listed(7, u"прочие:", 2, {u"- ангиография;", u"- томография;", u"- интервенционные методы;", u"- прочие."})},
         false, true, false},
    };
}

double rounded2(double value)
{
    return dbf::roundedNumber(value, 2);
}

} // namespace

QList<int> PatientSheet::Group::items() const
{
    QList<int> all = column(1);
    all << column(2);
    return all;
}

QList<int> PatientSheet::Group::column(int c) const
{
    QList<int> list;
    for (const Line& line : lines) {
        const int n = c == 1 ? line.item : line.second;
        if (n > 0 && !line.prophylactic)
            list << n;
    }
    return list;
}

const PatientSheet::Page& PatientSheet::page(int t)
{
    static const QList<Page> all = makePages();
    return all.at(t - 1);
}

PatientSheet::Totals PatientSheet::compute(int t, dbf::Table& sheet, const dbf::Table& doses)
{
    const Page& described = page(t);
    const bool onDoses = doses.isOpen() && doses.recno() > 0;
    auto procedures = [&](int n) { return sheet.number(Cells::procedures(t, n)); };
    auto dose = [&](int n) { return onDoses ? doses.number(Cells::dosePerProcedure(t, n)) * procedures(n) : 0.0; };
    if (described.derived)
        for (const Group& group : described.groups) {
            double sum = 0;
            for (int n : group.items())
                sum += procedures(n);
            sheet.setValue(examinations(t, group.row), sum);
        }
    Totals totals;
    double doseSums[3] = {};
    for (const Group& group : described.groups) {
        for (int c = 1; c <= (described.split ? 2 : 1); ++c) {
            const QList<int> items = described.split ? group.column(c) : group.items();
            double p = 0, d = 0;
            for (int n : items) {
                p += procedures(n);
                d += dose(n);
            }
            if (items.size() > 1)
                totals.groups << GroupTotal{group.row, described.split ? c : 0, p, p > 0 ? rounded2(d / p) : 0};
            totals.procedures[described.split ? c : 0] += p;
            doseSums[described.split ? c : 0] += d;
        }
        if (described.examined)
            totals.examinations += sheet.number(examinations(t, group.row));
    }
    if (described.split) {
        totals.dose[1] = rounded2(doseSums[1]);
        totals.dose[2] = rounded2(doseSums[2]);
        totals.procedures[0] = totals.procedures[1] + totals.procedures[2];
        totals.dose[0] = totals.dose[1] + totals.dose[2];
    } else {
        totals.dose[0] = rounded2(doseSums[0]);
    }
    return totals;
}

bool PatientSheet::closedForChildren(int t, int item, int j)
{
    switch (t) {
    case 1:
        return true;
    case 4:
        return item == 0 ? j == 2 : (item >= 2 && item <= 4) || item == 7 || item == 8;
    case 6:
        return item == 0 ? j == 1 : item == 1 || item == 4;
    default:
        return false;
    }
}

void PatientSheet::writeRow(const dbf::Table& sheet, const dbf::Table& doses, dbf::Table& row)
{
    const bool onDoses = doses.isOpen() && doses.recno() > 0;
    auto perProcedure = [&](int t, int n) { return onDoses ? doses.number(Cells::dosePerProcedure(t, n)) : 0.0; };
    QVariantMap cells;
    for (int j = 1; j <= Cells::rows; ++j) {
        for (int k = 1; k <= Cells::kinds; ++k) {
            double p = 0, d = 0;
            for (int n : Cells::itemsOf(j, k)) {
                const double count = sheet.number(Cells::procedures(k, n));
                p += count;
                d += perProcedure(k, n) * count;
            }
            cells.insert(Cells::fcpr(j, k), p);
            cells.insert(Cells::fcd(j, k), 0.001 * d);
        }
        double examined = 0;
        for (const QString& field : Cells::examinationsOf(j))
            examined += sheet.number(field);
        cells.insert(Cells::fcis(j), examined);
    }
    for (int k : Cells::prophylacticKinds()) {
        const double count = sheet.number(Cells::prophylactic(k));
        cells.insert(Cells::fcprProphylactic(k), count);
        cells.insert(Cells::fcdProphylactic(k), 0.001 * perProcedure(k, 1) * count);
    }
    row.setRecord(cells);
}

} // namespace territorial
