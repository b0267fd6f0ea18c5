#include "territorial/shell/exchange/code_check.h"

#include "dbf/table.h"
#include "shared/code_checks.h"
#include "territorial/shell/catalogue.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace territorial::exchange {

namespace {

// A stored code as compared with its cleaned form: a leading blank is part of
// what gets cleaned.
QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

struct Card {
    QString year;
    QString cod;
    QString okpo;
    QString s_name;
};

// The cards meeting `belongs`, in passport code order (stored order among equals).
QList<Card> cardsByCode(const QString& path, const std::function<bool(const dbf::Table&)>& belongs)
{
    dbf::Table common = dbf::Table::open(path);
    QList<Card> cards;
    for (bool more = common.first(); more; more = common.next()) {
        if (belongs && !belongs(common))
            continue;
        cards.append({common.text(u"year").trimmed(), common.text(u"cod").trimmed(), common.text(u"okpo").trimmed(),
            common.text(u"s_name").trimmed()});
    }
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.cod < b.cod; });
    return cards;
}

QHash<QString, QString> shortNames(const QList<Card>& cards)
{
    QHash<QString, QString> names;
    for (const Card& card : cards) {
        if (!names.contains(card.cod))
            names.insert(card.cod, card.s_name);
    }
    return names;
}

struct Staff {
    qint64 recno = 0;
    QString year;
    QString cod;
    QString num;
    QString name;
    QString num_ins;
};

QString staffKey(const QString& year, const QString& cod, const QString& num) { return year + u'|' + cod + u'|' + num; }

// Walks the staff, checks their insurance numbers and gives them back for the
// profession codes; `rewrite` stores valid numbers in their display form.
QList<Staff> checkInsuranceNumbers(dbf::Table& person, const std::function<bool(const dbf::Table&)>& belongs,
    const QHash<QString, QString>& names, ErrorLists& lists, bool rewrite)
{
    QList<Staff> staff;
    for (bool more = person.first(); more; more = person.next()) {
        if (belongs && !belongs(person))
            continue;
        Staff member{person.recno(), person.text(u"year").trimmed(), person.text(u"cod").trimmed(),
            person.text(u"num").trimmed(), person.text(u"name").trimmed(), person.text(u"num_ins").trimmed()};
        if (shared::T_GPS(member.num_ins)) {
            const QString display = shared::T_GPS1(member.num_ins);
            if (rewrite && display != member.num_ins)
                person.setValue(u"num_ins", display);
        } else {
            lists.addInsuranceNumber(member.num_ins, member.name, member.cod, member.year, names.value(member.cod));
        }
        staff.append(member);
    }
    return staff;
}

void checkProfessionCodes(dbf::Table& pers_1, const QList<Staff>& staff, const QHash<QString, QString>& names,
    ErrorLists& lists, bool rewrite)
{
    QHash<QString, qint64> rows;
    for (bool more = pers_1.first(); more; more = pers_1.next()) {
        const QString key
            = staffKey(pers_1.text(u"year").trimmed(), pers_1.text(u"cod").trimmed(), pers_1.text(u"num").trimmed());
        if (!rows.contains(key))
            rows.insert(key, pers_1.recno());
    }
    for (const Staff& member : staff) {
        const auto row = rows.constFind(staffKey(member.year, member.cod, member.num));
        if (row == rows.constEnd() || !pers_1.goTo(*row))
            continue;
        const QString stored = withoutTrailingBlanks(pers_1.text(u"cod_f"));
        const QString cleaned = CodeCheck::cleanedProfessionCode(stored);
        if (!shared::T_CodPD(cleaned))
            lists.addProfessionCode(cleaned, member.name, member.cod, member.year, names.value(member.cod));
        else if (rewrite && cleaned != stored)
            pers_1.setValue(u"cod_f", cleaned);
    }
}

} // namespace

QString CodeCheck::cleanedProfessionCode(const QString& stored)
{
    QString cleaned;
    for (const QChar c : stored) {
        if (c != u' ' && c != u'-' && c != u'\\')
            cleaned.append(c);
    }
    return cleaned;
}

CheckCounts CodeCheck::checkYear(const QString& dbfFolder, const QString& year)
{
    ErrorLists lists(dbfFolder);
    const auto ofYear = [&](const dbf::Table& row) { return row.text(u"year").trimmed() == year; };

    const QList<Card> cards = cardsByCode(shared::Catalogue::tableFile(dbfFolder, u"common"), ofYear);
    for (const Card& card : cards) {
        if (!shared::T_OKPO(card.okpo))
            lists.addOkpo(card.okpo, card.s_name, card.year, QString());
    }
    const QHash<QString, QString> names = shortNames(cards);

    dbf::Table person = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"person"));
    const QList<Staff> staff = checkInsuranceNumbers(person, ofYear, names, lists, true);
    person.close();

    dbf::Table pers_1 = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"pers_1"));
    checkProfessionCodes(pers_1, staff, names, lists, true);
    pers_1.close();

    lists.close();
    return lists.counts();
}

CodeCheck::ArchiveFindings CodeCheck::checkArchive(const QString& tablesFolder, const QString& dbfFolder)
{
    ErrorLists lists(dbfFolder);
    ArchiveFindings findings;

    const QList<Card> cards = cardsByCode(shared::Catalogue::tableFile(tablesFolder, u"common"), {});
    if (!cards.isEmpty())
        findings.organisation = cards.first().s_name;
    for (const Card& card : cards) {
        if (!shared::T_OKPO(card.okpo))
            lists.addOkpo(card.okpo, card.s_name, card.year, card.cod);
    }
    const QHash<QString, QString> names = shortNames(cards);

    if (dbf::Table::exists(shared::Catalogue::tableFile(tablesFolder, u"person"))) {
        dbf::Table person = dbf::Table::open(shared::Catalogue::tableFile(tablesFolder, u"person"));
        const QList<Staff> staff = checkInsuranceNumbers(person, {}, names, lists, false);
        person.close();
        if (dbf::Table::exists(shared::Catalogue::tableFile(tablesFolder, u"pers_1"))) {
            dbf::Table pers_1 = dbf::Table::open(shared::Catalogue::tableFile(tablesFolder, u"pers_1"));
            checkProfessionCodes(pers_1, staff, names, lists, false);
        }
    }

    lists.close();
    findings.counts = lists.counts();
    return findings;
}

} // namespace territorial::exchange
