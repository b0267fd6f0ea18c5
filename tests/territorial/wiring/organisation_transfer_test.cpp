// The road of an exchange: QX-12 writes the transfer archive of one
// organisation-year with the real 7za, and ZOL-C takes it in from its menu.
#include "form_driver.h"
#include "program_site.h"
#include "scripted_prompts.h"
#include "territorial/shell/operations.h"
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "organisation/archive_commands.h"
#include "organisation/catalogue.h"
#include "organisation/organisation_rows.h"
#include "organisation/program.h"

#include "mkdata/shipped_layout.h"

#include "dbf/table.h"
#include "kit/program_folder.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

const QString year = QStringLiteral("2006");

// A QX-12 folder laid out from data/, registered as 781iQ, stamped as at a start.
struct OrganisationSite {
    OrganisationSite()
    {
        mkdata::layOutProgramFolder(dir.path(), mkdata::Program::Organisation);
        append(u"serv_c", {{QStringLiteral("cod"), QStringLiteral("781iQ")}, {QStringLiteral("region"), QStringLiteral("г. Санкт-Петербург")}});
        organisation::stampServ(dbf());
    }

    QString root() const { return dir.path(); }
    QString dbf() const { return dir.path() + QStringLiteral("/dbf"); }

    void append(QStringView table, const QVariantMap& values) const
    {
        organisation::catalogueOf(dbf()).openTable(table).append(values);
    }

    // The new organisation-year as the register's "Новая организация" makes it,
    // then its staff, professions and annual doses as the staff editor stores them.
    QString organisationYear() const
    {
        dbf::Table common = organisation::catalogueOf(dbf()).openTable(u"common");
        const QString cod = organisation::nextCode(common, year, QStringLiteral("m"), QStringLiteral("781iQ")).value();
        organisation::createOrganisation(dbf(), common, year, cod, QStringLiteral("m"), QStringLiteral("Поликлиника"));
        common.setValue(u"okpo", QStringLiteral("12345679"));
        common.close();
        const auto key = [&](QVariantMap more) {
            more[QStringLiteral("year")] = year;
            more[QStringLiteral("cod")] = cod;
            return more;
        };
        append(u"per_dose", key({{QStringLiteral("p_idk_ext"), QStringLiteral("4")}, {QStringLiteral("p_idk_int"), QStringLiteral("4")}}));
        const struct {
            const char* num;
            const char* name;
            const char* profession;
            double dose;
        } staff[] = {{"00001", "Андреев Андрей Андреевич", "232141", 1.25}, {"00002", "Борисова Анна Петровна", "242173", 0.4}};
        for (const auto& s : staff) {
            const QString num = QString::fromLatin1(s.num);
            append(u"person", key({{QStringLiteral("num"), num}, {QStringLiteral("name"), QString::fromUtf8(s.name)},
                {QStringLiteral("sex"), QStringLiteral("1")}, {QStringLiteral("group"), QStringLiteral("1")},
                {QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), s.dose}, {QStringLiteral("d_sum"), s.dose},
                {QStringLiteral("num_ins"), QStringLiteral("112-233-445 95")}}));
            append(u"pers_1", key({{QStringLiteral("num"), num}, {QStringLiteral("cod_f"), QString::fromLatin1(s.profession)},
                {QStringLiteral("name_f"), QStringLiteral("Врач-рентгенолог")}}));
            append(u"idk_ext", key({{QStringLiteral("num"), num}, {QStringLiteral("dose1"), s.dose}}));
        }
        return cod;
    }

    QTemporaryDir dir;
};

// The rows of a table of one organisation-year, each as its fields' values in
// the fields' order, trimmed, limited to the fields named.
QList<QStringList> rowsOf(const QString& dbfDir, const QString& table, const QString& cod, const QStringList& fields)
{
    QList<QStringList> out;
    dbf::Table t = dbf::Table::open(QDir(dbfDir).filePath(table + QStringLiteral(".dbf")));
    for (bool ok = t.first(); ok; ok = t.next()) {
        if (t.trimmedText(u"year") != year || t.trimmedText(u"cod") != cod)
            continue;
        QStringList values;
        for (const QString& field : fields)
            values << t.value(field).toString().trimmed();
        out << values;
    }
    return out;
}

// The fields two tables share by name.
QStringList sharedFields(const QString& oneDir, const QString& otherDir, const QString& table)
{
    const dbf::Table one = dbf::Table::open(QDir(oneDir).filePath(table + QStringLiteral(".dbf")));
    const dbf::Table other = dbf::Table::open(QDir(otherDir).filePath(table + QStringLiteral(".dbf")));
    QStringList names;
    for (const dbf::Field& field : one.fields()) {
        if (field.type != 'M' && other.fieldIndex(field.name) >= 0)
            names << field.name;
    }
    return names;
}

TEST(OrganisationTransfer, WhatQx12WritesZolCImportsListsAndOpens)
{
    OrganisationSite sender;
    const QString cod = sender.organisationYear();
    ASSERT_EQ(cod, QStringLiteral("781iQmp00001"));

    QTemporaryDir outside;
    const QString chosen = outside.filePath(QStringLiteral("F106_m01.7z"));
    {
        ScriptedPrompts prompts;
        prompts.acknowledge().saveFile(chosen).acknowledge();
        organisation::Exp_File(kit::ProgramFolder(sender.root()), year, cod);
        ASSERT_EQ(prompts.messages().size(), 2);
        ASSERT_EQ(prompts.messages().at(1).value(4), QStringLiteral("успешно создан!")) << prompts.messages().at(1).join(u'|').toStdString();
    }

    ProgramSite office;
    Program program(office.root(), programOperations());
    ScriptedPrompts prompts;
    ProgramSite::answerFirstStart(program);
    program.start();
    prompts.openFile(chosen).acknowledge();
    program.run([&] { program.operations().In_PspCO(program); });
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_EQ(prompts.messages().last(),
        (QStringList{QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"), QString(),
            QStringLiteral("Данные переданы программой  ЩЭ-12 версия 3.45")}));
    EXPECT_TRUE(QFile::exists(chosen)); // the import leaves the chosen file as it was
    program.preparePass(1);

    QString listed, inHub;
    whenModal([&](QWidget* reg) {
        auto* grid = child<QAbstractItemView>(reg, QStringLiteral("grid"));
        listed = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
        whenModal([&](QWidget* hub) {
            inHub = child<QLineEdit>(hub, QStringLiteral("sh_name"))->text();
            child<QPushButton>(hub, QStringLiteral("exit"))->click();
        });
        child<QPushButton>(reg, QStringLiteral("choose"))->click();
        whenModal([&](QWidget* again) { child<QPushButton>(again, QStringLiteral("exit"))->click(); });
    });
    program.run([&] { program.operations().Br_PspTO(program); });
    EXPECT_EQ(listed, cod);
    EXPECT_EQ(inHub, QStringLiteral("Поликлиника "));

    for (const char* table : {"common", "person", "pers_1", "per_dose", "idk_ext"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        const QStringList fields = sharedFields(sender.dbf(), office.dbf(), name);
        ASSERT_TRUE(fields.contains(QStringLiteral("cod")));
        const QList<QStringList> sent = rowsOf(sender.dbf(), name, cod, fields);
        EXPECT_FALSE(sent.isEmpty());
        EXPECT_EQ(rowsOf(office.dbf(), name, cod, fields), sent);
    }
    // idk_int had no row of the organisation-year: left out, nothing imported.
    EXPECT_TRUE(rowsOf(office.dbf(), QStringLiteral("idk_int"), cod, {QStringLiteral("num")}).isEmpty());
}

} // namespace
} // namespace territorial::test
