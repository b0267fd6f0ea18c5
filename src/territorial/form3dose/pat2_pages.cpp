#include "territorial/form3dose/pat2_pages.h"

#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"

#include <QMap>

namespace territorial {

namespace {

QStringList captionList(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* text : texts)
        list << QString::fromUtf16(text);
    return list;
}

QList<Pat2Pages::Page> makePages()
{
    const QStringList radiograms = captionList(
        {u"органы грудной клетки", u"(в т.ч. профилактические)", u"конечности", u"шейные позвонки", u"грудные позвонки",
         u"поясничные позвонки", u"таз и бедро", u"ребра и грудина", u"брюшная полость", u"верхняя часть ЖКТ",
         u"нижняя часть ЖКТ", u"череп", u"ЧЛО, в т.ч. зубы", u"почки, МВС", u"Молочная железа",
         u"(в т.ч. профилактические)"});
    QList<int> first16;
    for (int row = 1; row <= 16; ++row)
        first16 << row;
    return {
        {QStringLiteral("ФГ"), QStringLiteral("ФГ - флюорограммы"), QStringLiteral("Флюорография"),
         radiograms.mid(0, 8), first16.mid(0, 8), 1, true},
        {QStringLiteral("РГ"), QStringLiteral("РГ - рентгенограммы"), QStringLiteral("Рентгенография"), radiograms,
         first16, 3, true},
        {QStringLiteral("РС"), QStringLiteral("РС - рентгеноскопии"), QStringLiteral("Рентгеноскопия"),
         captionList({u"органы грудной клетки", u"брюшная полость", u"верхняя часть ЖКТ", u"нижняя часть ЖКТ"}),
         {1, 9, 10, 11}, 5, false},
        {QStringLiteral("КТ"), QStringLiteral("КТ - компьютерные томографии"), QStringLiteral("Компьютерная томография"),
         captionList({u"органы грудной клетки", u"конечности", u"шейные позвонки", u"грудные позвонки",
                      u"поясничные позвонки", u"таз и бедро", u"брюшная полость, печень", u"череп",
                      u"ЧЛО, в т.ч. зубы"}),
         {1, 3, 4, 5, 6, 7, 9, 12, 13}, 6, false},
        {QStringLiteral("СИ"), QStringLiteral("СИ - специальные исследования"),
         QStringLiteral("Специальные исследования"),
         captionList({u"- ангиографические исследования", u"- интервенционные исследования"}), {17, 17}, 7, false},
    };
}

QString field(const char16_t* prefix, int p, int row)
{
    return QString::fromUtf16(prefix) + Form3Cells::rowCode(row) + QString::number(p);
}

constexpr int examinations = 10; // position of code "8"

} // namespace

const Pat2Pages::Page& Pat2Pages::page(int p)
{
    static const QList<Page> all = makePages();
    return all.at(p - 1);
}

QString Pat2Pages::film(int p, int row)
{
    return page(p).split ? field(u"pp", p, row) + u'1' : field(u"pp", p, row);
}

QString Pat2Pages::digital(int p, int row)
{
    return field(u"pp", p, row) + u'2';
}

QString Pat2Pages::examined(int p, int row)
{
    return page(p).split ? field(u"is", p, row) : film(p, row);
}

bool Pat2Pages::entersTotal(int p, int row)
{
    return !page(p).split || Form3Cells::entersTotal(row);
}

QList<double> Pat2Pages::totals(int p, const dbf::Table& pat2)
{
    QList<double> sums{0, 0, 0};
    const Page& described = page(p);
    for (int row = 1; row <= described.captions.size(); ++row) {
        if (!entersTotal(p, row))
            continue;
        sums[0] += pat2.number(film(p, row));
        if (described.split) {
            sums[1] += pat2.number(digital(p, row));
            sums[2] += pat2.number(examined(p, row));
        }
    }
    return sums;
}

void Pat2Pages::transfer(const dbf::Table& pat2, dbf::Table& counts, dbf::Table& doses, const dbf::Table& references,
                         const Form3Cells& cells)
{
    // Sums per target cell: several page rows may go to one cell (the
    // examinations, the two special examinations), so every named cell starts at 0.
    QMap<QString, double> counted;
    QMap<QString, double> dosed;
    const auto add = [&](int p, int row, const QString& source, int k, const QString& reference) {
        const int target = page(p).targets.at(row - 1);
        const double count = pat2.number(source);
        const double dose = 0.001 * count * references.number(reference);
        counted[cells.count(target, k)] += count;
        dosed[cells.dose(target, k)] += dose;
        dosed[cells.dose(Form3Cells::totalRow, k)] += entersTotal(p, row) ? dose : 0;
    };
    for (int p = 1; p <= pages; ++p) {
        const Page& described = page(p);
        for (int row = 1; row <= described.captions.size(); ++row) {
            const int target = described.targets.at(row - 1);
            const int k = described.film;
            if (p == 5) // each special examination has a reference of its own
                add(p, row, film(p, row), k, cells.reference(target, k) + QString::number(row));
            else
                add(p, row, film(p, row), k, cells.reference(target, k));
            if (described.split)
                add(p, row, digital(p, row), k + 1, cells.reference(target, k + 1));
            counted[cells.count(target, examinations)] += pat2.number(examined(p, row));
        }
    }
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        counts.setValue(it.key(), it.value());
    for (auto it = dosed.cbegin(); it != dosed.cend(); ++it)
        doses.setValue(it.key(), it.value());
}

} // namespace territorial
