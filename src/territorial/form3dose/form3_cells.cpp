#include "territorial/form3dose/form3_cells.h"

#include "dbf/table.h"

namespace territorial {

namespace {

const char16_t* const printCaptions[] = {
    u"Органы грудной клетки", u"в т.ч. за счет профилактических процедур", u"Конечности", u"Шейные позвонки",
    u"Грудные позвонки", u"Поясничные позвонки", u"Таз и бедро", u"Ребра и грудина", u"Органов пищеварения",
    u"Верхняя часть желудочно-кишечного тракта", u"Нижняя часть желудочно-кишечного тракта", u"Череп",
    u"Челюстно-лицевая область, в т.ч. зубы", u"Почки, мочевыводящая система", u"Молочная железа",
    u"в т.ч. за счет профилактических процедур", u"Прочие", u"Всего", u"Средние индивидуальные дозы, мЗв"};

const char16_t* const screenCaptions[] = {
    u"Органы грудной клетки", u"(в т.ч. профилактические)", u"Конечности", u"Шейные позвонки", u"Грудные позвонки",
    u"Поясничные позвонки", u"Таз и бедро", u"Ребра и грудина", u"Брюшная полость", u"Верхняя часть ЖКТ",
    u"Нижняя часть ЖКТ", u"Череп", u"ЧЛО, в т.ч. зубы", u"Почки, МВС", u"Молочная железа",
    u"(в т.ч. профилактические)", u"Прочие", u"Всего:"};

} // namespace

Form3Cells::Form3Cells(QStringList arrs) : arrs_(std::move(arrs)) {}

QString Form3Cells::rowCode(int row)
{
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

QString Form3Cells::count(int row, int k) const
{
    return QStringLiteral("pp") + rowCode(row) + code(k);
}

QString Form3Cells::dose(int row, int k) const
{
    return QStringLiteral("dd") + rowCode(row) + code(k);
}

QString Form3Cells::reference(int row, int k) const
{
    return QStringLiteral("sd_") + rowCode(row) + code(k);
}

QString Form3Cells::nuclide(int row, int column)
{
    return u'r' + rowCode(row) + u'_' + rowCode(column);
}

bool Form3Cells::shown(int row, int k)
{
    if (row == 2)
        return k <= 4;
    if (row == 15 || row == 16)
        return k == 3 || k == 4;
    return true;
}

QString Form3Cells::printCaption(int row)
{
    return QString::fromUtf16(printCaptions[row - 1]);
}

QString Form3Cells::screenCaption(int row)
{
    return QString::fromUtf16(screenCaptions[row - 1]);
}

QString Form3Cells::meanCaption(int row)
{
    if (row == totalRow)
        return QStringLiteral("Средние по столбцу");
    return row == 9 ? QStringLiteral("Органов пищеварения") : printCaption(row);
}

namespace {

// Row sums (position 9) of rows 01 to 17 and row 18 of positions 1 to `last`.
template <typename Name>
void sumRows(dbf::Table& table, int last, Name name)
{
    double totals[11] = {};
    for (int row = 1; row < Form3Cells::totalRow; ++row) {
        double sum = 0;
        for (int k = 1; k <= Form3Cells::kinds; ++k)
            sum += table.number(name(row, k));
        table.setValue(name(row, 9), sum);
        if (!Form3Cells::entersTotal(row))
            continue;
        for (int k = 1; k <= last; ++k)
            totals[k] += k == 9 ? sum : table.number(name(row, k));
    }
    for (int k = 1; k <= last; ++k)
        table.setValue(name(Form3Cells::totalRow, k), totals[k]);
}

} // namespace

void Form3Cells::sumCounts(dbf::Table& counts) const
{
    sumRows(counts, 10, [this](int row, int k) { return count(row, k); });
}

void Form3Cells::sumDoses(dbf::Table& doses, const dbf::Table& counts) const
{
    sumRows(doses, 9, [this](int row, int k) { return dose(row, k); });
    for (int k = 1; k <= 9; ++k)
        doses.setValue(dose(doseRows, k), mean(doses.number(dose(totalRow, k)), counts.number(count(totalRow, k))));
}

bool Form3Cells::corrected(int row, int k)
{
    switch (k) {
    case 1:
    case 2:
        return row <= 8;
    case 3:
    case 4:
        return row <= 16;
    case 5:
        return row == 1 || (row >= 9 && row <= 11);
    case 6:
        for (int r : {1, 3, 4, 5, 6, 7, 9, 12, 13})
            if (row == r)
                return true;
        return false;
    default:
        return false;
    }
}

void Form3Cells::correctDoses(dbf::Table& doses, const dbf::Table& counts, const dbf::Table& references) const
{
    for (int row = 1; row < totalRow; ++row)
        for (int k = 1; k <= 6; ++k)
            if (corrected(row, k))
                doses.setValue(dose(row, k), 0.001 * counts.number(count(row, k)) * references.number(reference(row, k)));
}

} // namespace territorial
