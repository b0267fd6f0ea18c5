#include "org_folder.h"

#include "organisation/correction.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include "dbf/error.h"
#include "dbf/table.h"
#include "kit/folder_error.h"

#include <QFile>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;

// Two organisation-years of 2008, each with one staff member and his profession.
struct Database {
    Database()
    {
        add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"));
        add(QStringLiteral("2008"), QStringLiteral("781iQcp00001"), QStringLiteral("Завод"));
    }
    void add(const QString& year, const QString& cod, const QString& name)
    {
        f.append(QStringLiteral("all_org2"), row(year, cod, {{QStringLiteral("s_name"), name}}));
        f.append(QStringLiteral("common"), row(year, cod, {{QStringLiteral("s_name"), name}}));
        staff(year, cod, QStringLiteral("00001"), QStringLiteral("Иванов"));
    }
    void staff(const QString& year, const QString& cod, const QString& num, const QString& name)
    {
        f.append(QStringLiteral("person"), row(year, cod, {{QStringLiteral("num"), num}, {QStringLiteral("name"), name}}));
        f.append(QStringLiteral("pers_1"), row(year, cod, {{QStringLiteral("num"), num}, {QStringLiteral("name_f"), name}}));
    }
    qint64 count(const QString& table) const { return f.rows(table).size(); }
    QDateTime written(const QString& table) const { return QFileInfo(f.file(table + QStringLiteral(".dbf"))).lastModified(); }

    OrgFolder f;
};

TEST(Correction, NothingToRemoveReplacesNothing)
{
    const Database db;
    const OrgFolder& f = db.f;
    const QDateTime before = db.written(QStringLiteral("person"));
    EXPECT_FALSE(organisation::correctDatabase(f.folder()));
    EXPECT_EQ(db.written(QStringLiteral("person")), before);
    EXPECT_EQ(db.count(QStringLiteral("person")), 2);
    testing_support::ScriptedPrompts prompts;
    prompts.answer(true).acknowledge();
    organisation::Corr_O1(f.folder(), false, nullptr);
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Коррекция базы данных не требуется!")});
}

TEST(Correction, RemovesDuplicatesBrokenKeysAndOrphans)
{
    struct Case {
        const char* what;
        std::function<void(Database&)> make;
        qint64 reg, card, person, pers1;
    };
    const Case cases[] = {
        {"a register row twice", [](Database& c) {
             c.f.append(QStringLiteral("all_org2"), row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
                 {{QStringLiteral("s_name"), QStringLiteral("Дубль")}}));
         }, 2, 2, 2, 2},
        {"a card without register row", [](Database& c) {
             c.f.append(QStringLiteral("common"), row(QStringLiteral("2008"), QStringLiteral("781iQmp00009")));
         }, 2, 2, 2, 2},
        {"staff of no organisation-year, with professions", [](Database& c) {
             c.staff(QStringLiteral("2007"), QStringLiteral("781iQmp00001"), QStringLiteral("00001"), QStringLiteral("Сидоров"));
         }, 2, 2, 2, 2},
        {"staff number twice", [](Database& c) {
             c.staff(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("00001"), QStringLiteral("Петров"));
         }, 2, 2, 2, 2},
        {"a register row with a short code", [](Database& c) {
             c.f.append(QStringLiteral("all_org2"), row(QStringLiteral("2008"), QStringLiteral("781iQ"),
                 {{QStringLiteral("s_name"), QStringLiteral("Обрывок")}}));
         }, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        Database fresh;
        c.make(fresh);
        testing_support::ScriptedPrompts prompts;
        prompts.answer(true).acknowledge();
        organisation::Corr_O1(fresh.f.folder(), false, nullptr);
        EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Проведена коррекция базы данных!")}) << c.what;
        EXPECT_EQ(fresh.count(QStringLiteral("all_org2")), c.reg) << c.what;
        EXPECT_EQ(fresh.count(QStringLiteral("common")), c.card) << c.what;
        EXPECT_EQ(fresh.count(QStringLiteral("person")), c.person) << c.what;
        EXPECT_EQ(fresh.count(QStringLiteral("pers_1")), c.pers1) << c.what;
        // A replaced staff table gets both its indexes again.
        const bool staffReplaced = QString::fromLatin1(c.what).startsWith(u"staff");
        EXPECT_EQ(QFile::exists(fresh.f.file(QStringLiteral("Person2.idx"))), staffReplaced) << c.what;
        const QList<QVariantMap> staff = fresh.f.rows(QStringLiteral("person"));
        EXPECT_EQ(staff.first().value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Иванов")) << c.what;
        EXPECT_TRUE(QDir(fresh.f.root() + QStringLiteral("/tmp")).isEmpty()) << c.what;
    }
}

TEST(Correction, LeavesTheOtherTablesOfAGoneYearAlone)
{
    Database db;
    const OrgFolder& f = db.f;
    f.append(QStringLiteral("per_dose"), row(QStringLiteral("2006"), QStringLiteral("781iQmp00005")));
    f.append(QStringLiteral("common"), row(QStringLiteral("2006"), QStringLiteral("781iQmp00005")));
    EXPECT_TRUE(organisation::correctDatabase(f.folder()));
    EXPECT_EQ(db.count(QStringLiteral("per_dose")), 1);
    EXPECT_EQ(db.count(QStringLiteral("common")), 2);
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The header of person counts four rows more than the file holds: the store
// reads what is there and warns, and the start check refuses the table.
void damageStaff(const Database& db)
{
    QFile person(db.f.file(QStringLiteral("person.dbf")));
    ASSERT_TRUE(person.open(QIODevice::ReadWrite));
    QByteArray head = person.read(8);
    head[4] = char(quint8(head[4]) + 4);
    person.seek(0);
    person.write(head);
}

// No writer of the tables while the start's check refuses one or a journal
// stands: the store's repair of a damaged table would replace the table, and
// a pack would be cut away by the journal's undo.
TEST(Correction, IsRefusedWhileTheStartCheckFailedOrAJournalStands)
{
    const QString head = QStringLiteral("Коррекция информации НЕВОЗМОЖНА!");
    {
        Database db;
        db.staff(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("00001"), QStringLiteral("Дубль"));
        damageStaff(db);
        const QByteArray person = bytesOf(db.f.file(QStringLiteral("person.dbf")));
        testing_support::ScriptedPrompts prompts;
        prompts.answer(true).acknowledge();
        organisation::Corr_O1(db.f.folder(), true, nullptr);
        EXPECT_EQ(prompts.messages().value(0),
            (QStringList{head, QStringLiteral(" "), QStringLiteral("Не пройдена проверка целостности базы данных при запуске программы."),
                QStringLiteral("Данные не изменены.")}));
        EXPECT_EQ(bytesOf(db.f.file(QStringLiteral("person.dbf"))), person);
        // The work itself refuses the repaired table, whoever calls it.
        EXPECT_THROW(organisation::correctDatabase(db.f.folder()), dbf::Error);
        EXPECT_EQ(bytesOf(db.f.file(QStringLiteral("person.dbf"))), person);
    }
    {
        Database db;
        // A deleted register row: the correction would pack all_org2 first.
        db.f.append(QStringLiteral("all_org2"), row(QStringLiteral("2008"), QStringLiteral("781iQ"), {}));
        {
            dbf::Table reg = dbf::Table::open(db.f.file(QStringLiteral("all_org2.dbf")));
            reg.goTo(reg.recordCount());
            reg.deleteRow();
        }
        const QByteArray reg = bytesOf(db.f.file(QStringLiteral("all_org2.dbf")));
        const QString journal = db.f.root() + QStringLiteral("/journal");
        {
            QFile file(journal);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a journal\n");
        }
        testing_support::ScriptedPrompts prompts;
        prompts.answer(true).acknowledge();
        organisation::Corr_O1(db.f.folder(), true, nullptr);
        EXPECT_EQ(prompts.messages().value(0),
            (QStringList{head, QStringLiteral(" "), QStringLiteral("Не завершена прерванная операция, ее журнал: ") + journal,
                QStringLiteral("Устраните причину и запустите программу снова.")}));
        EXPECT_THROW(organisation::correctDatabase(db.f.folder()), kit::FolderError);
        EXPECT_EQ(bytesOf(db.f.file(QStringLiteral("all_org2.dbf"))), reg);
    }
}

TEST(Maintenance, Wrk08NumbersRowsAndWrk01ClearsInternalGroups)
{
    const OrgFolder f;
    dbf::Table list = dbf::Table::create(f.root() + QStringLiteral("/wrk/f_f.dbf"),
        {{QStringLiteral("file_n"), 'C', 12, 0}, {QStringLiteral("nom"), 'C', 2, 0}});
    for (int i = 0; i < 101; ++i)
        list.appendBlank();
    list.close();
    organisation::wrk08(f.folder());
    const QList<QVariantMap> rows = f.rows(QStringLiteral("../wrk/f_f"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("nom")).toString(), QStringLiteral("01"));
    EXPECT_EQ(rows.at(98).value(QStringLiteral("nom")).toString(), QStringLiteral("99"));
    EXPECT_EQ(rows.at(99).value(QStringLiteral("nom")).toString(), QStringLiteral("00"));
    EXPECT_EQ(rows.at(100).value(QStringLiteral("nom")).toString(), QStringLiteral("01"));

    f.append(QStringLiteral("person"), row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), {{QStringLiteral("int_gr"), 1}}));
    f.append(QStringLiteral("person"), row(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"), {{QStringLiteral("int_gr"), 1}}));
    organisation::wrk01(f.folder());
    for (const QVariantMap& r : f.rows(QStringLiteral("person")))
        EXPECT_EQ(r.value(QStringLiteral("int_gr")).toInt(), 0);
}

} // namespace
