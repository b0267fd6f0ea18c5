#include "territorial/form3dose_earlier/earlier_cells.h"

namespace territorial {

namespace {

QList<int> span(int from, int to)
{
    QList<int> list;
    for (int n = from; n <= to; ++n)
        list << n;
    return list;
}

// The worksheet's items of each cell (row, kind); an empty list is a dead cell.
const QList<int> itemTable[EarlierCells::rows][EarlierCells::kinds] = {
    {{1}, {1}, {1, 6}, {1}, {1, 2}, {1}},
    {span(2, 5), span(2, 10), {}, span(2, 4), {3, 4}, {}},
    {{6}, {11}, {2, 7}, {5}, span(5, 8), {}},
    {{7}, {12}, {}, {6}, span(9, 11), {}},
    {{8}, {13}, {}, {}, {}, {}},
    {{9}, {14}, {3, 8}, {}, {12, 13}, {}},
    {{10}, {15, 16}, {4, 5, 9, 10}, span(7, 9), {14}, span(2, 5)},
};

} // namespace

QString EarlierCells::fcis(int j)
{
    return QStringLiteral("fcis_%1").arg(j);
}

QString EarlierCells::fcpr(int j, int k)
{
    return QStringLiteral("fcpr_%1%2").arg(j).arg(k);
}

QString EarlierCells::fcd(int j, int k)
{
    return QStringLiteral("fcd_%1%2").arg(j).arg(k);
}

const QList<int>& EarlierCells::prophylacticKinds()
{
    static const QList<int> kinds{1, 2, 6};
    return kinds;
}

QString EarlierCells::fcprProphylactic(int k)
{
    return fcpr(1, k) + u'1';
}

QString EarlierCells::fcdProphylactic(int k)
{
    return fcd(1, k) + u'1';
}

bool EarlierCells::dead(int j, int k)
{
    return itemTable[j - 1][k - 1].isEmpty();
}

const QStringList& EarlierCells::all()
{
    static const QStringList names = [] {
        QStringList list;
        for (int j = 1; j <= rows; ++j)
            list << fcis(j);
        for (int j = 1; j <= rows; ++j)
            for (int k = 1; k <= kinds; ++k)
                list << fcpr(j, k);
        for (int k : prophylacticKinds())
            list << fcprProphylactic(k);
        for (int j = 1; j <= rows; ++j)
            for (int k = 1; k <= kinds; ++k)
                list << fcd(j, k);
        for (int k : prophylacticKinds())
            list << fcdProphylactic(k);
        return list;
    }();
    return names;
}

int EarlierCells::items(int t)
{
    static const int counts[kinds] = {10, 16, 10, 9, 14, 5};
    return counts[t - 1];
}

const QList<int>& EarlierCells::itemsOf(int j, int k)
{
    return itemTable[j - 1][k - 1];
}

const QStringList& EarlierCells::examinationsOf(int j)
{
    static const QStringList table[rows] = {
        {QStringLiteral("mis11"), QStringLiteral("mis21"), QStringLiteral("mis31"), QStringLiteral("mis41"), QStringLiteral("mis61")},
        {QStringLiteral("mis12"), QStringLiteral("mis22"), QStringLiteral("mis42")},
        {QStringLiteral("mis13"), QStringLiteral("mis23"), QStringLiteral("mis33"), QStringLiteral("mis43")},
        {QStringLiteral("mis14"), QStringLiteral("mis24"), QStringLiteral("mis44")},
        {QStringLiteral("mis15"), QStringLiteral("mis25")},
        {QStringLiteral("mis16"), QStringLiteral("mis26"), QStringLiteral("mis36")},
        {QStringLiteral("mis17"), QStringLiteral("mis27"), QStringLiteral("mis37"), QStringLiteral("mis47"), QStringLiteral("mis67")},
    };
    return table[j - 1];
}

const QStringList& EarlierCells::examinationFields()
{
    static const QStringList fields = [] {
        QStringList list;
        for (int j = 1; j <= rows; ++j)
            list << examinationsOf(j);
        return list;
    }();
    return fields;
}

} // namespace territorial
