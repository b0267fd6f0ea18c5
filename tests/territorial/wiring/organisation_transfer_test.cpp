// The road of an exchange: QX-12 writes the transfer archive of one
// organisation-year with the real 7za, and ZOL-C takes it in from its menu.
#include "form_driver.h"
#include "program_site.h"
#include "scripted_prompts.h"
#include "territorial/shell/exchange/archive_procedures.h"
#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/new_ps_co.h"
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "organisation/archive_commands.h"
#include "organisation/catalogue.h"
#include "organisation/edt_br12.h"
#include "organisation/organisation_rows.h"
#include "organisation/program.h"
#include "organisation/state.h"

#include "territorial/form1dose/cal_dose.h"
#include "territorial/form1dose/f1_print.h"

#include "mkdata/shipped_layout.h"

#include "../../report/pdf_text.h"

#include "dbf/table.h"
#include "kit/date_box.h"
#include "kit/number_edit.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "kit/row_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::enterText;
using testing_support::focusOn;
using testing_support::ScriptedPrompts;
using testing_support::typeText;
using testing_support::whenModal;

// Shared by the sender's rows, the transfer call and the filter in rowsOf, so data and filter
// change together. The window texts with "2006 год" and the archive names spell the year out on
// their own.
const QString year = QStringLiteral("2006");

// A QX-12 folder laid out from data/, registered as 781iQ, stamped as at a start.
struct OrganisationSite {
    OrganisationSite()
    {
        // The tables have to be laid out first, since the registration row and the stamp below are
        // both written into them.
        mkdata::layOutProgramFolder(dir.path(), mkdata::Program::Organisation);
        // The same "781iQ" is handed to nextCode later as the first part of each new code.
        append(u"serv_c", {{QStringLiteral("cod"), QStringLiteral("781iQ")}, {QStringLiteral("region"), QStringLiteral("г. Санкт-Петербург")}});
        organisation::stampServ(dbf());
    }

    QString root() const { return dir.path(); }
    QString dbf() const { return dir.path() + QStringLiteral("/dbf"); }

    // Finds the table by its bare name in the folder's catalogue. Values are keyed by column name,
    // so a caller lists just the columns that it needs.
    void append(QStringView table, const QVariantMap& values) const
    {
        organisation::catalogueOf(dbf()).openTable(table).append(values);
    }

    // The transfer archive of an organisation-year written to `chosen` as the
    // register's command does; what it said.
    QList<QStringList> sendArchive(const QString& cod, const QString& chosen) const
    {
        // These prompts last for this call alone; the tests make their own before or after it, not
        // around it.
        ScriptedPrompts prompts;
        // The export is expected to show a message, ask where to save and then show its result, so
        // the returned list has two entries and the result is the second.
        prompts.acknowledge().saveFile(chosen).acknowledge();
        organisation::Exp_File(kit::ProgramFolder(root()), year, cod);
        return prompts.messages();
    }

    // The new organisation-year as the register's "Новая организация" makes it,
    // then its staff, professions and annual doses as the staff editor stores them.
    QString organisationYear() const
    {
        dbf::Table common = organisation::catalogueOf(dbf()).openTable(u"common");
        // In a folder with no organisation yet this gives "781iQmp00001": the registered part,
        // "mp" and the first number.
        const QString cod = organisation::nextCode(common, year, QStringLiteral("m"), QStringLiteral("781iQ")).value();
        organisation::createOrganisation(dbf(), common, year, cod, QStringLiteral("m"), QStringLiteral("Поликлиника"));
        // Writes to the row on which createOrganisation left the table, so nothing that moves the
        // table may come between the two calls.
        common.setValue(u"okpo", QStringLiteral("12345679"));
        // Closed before the other tables are filled and before the export reads the folder.
        common.close();
        // Takes the map by value and adds the passport's year and code to the copy. A row stored
        // without them would be passed over by rowsOf.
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
        // Each person gets a row in person, pers_1 and idk_ext, tied together by num. There is no
        // internal dose, so d_ext, d_sum and dose1 are the same figure, 1.25 for the first person
        // and 0.4 for the second.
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

    // The folder is removed together with this object, so the site has to outlive whatever still
    // reads from its paths.
    QTemporaryDir dir;
};

// The office's first start, then its menu's import of the archive `chosen`.
void takeIn(Program& program, ScriptedPrompts& prompts, const QString& chosen)
{
    // Ends with the import and does not prepare the next pass. A test that goes on to the register
    // has to call preparePass(1) itself, while one that calls the procedures directly can do
    // without it.
    ProgramSite::answerFirstStart(program);
    program.start();
    prompts.openFile(chosen).acknowledge();
    program.run([&] { In_PspCO(exchangeContext(program), program.state().gcstrf, program.state().sh_name); });
}

// The rows of a table of one organisation-year, each as its fields' values in
// the fields' order, trimmed, limited to the fields named.
QList<QStringList> rowsOf(const QString& dbfDir, const QString& table, const QString& cod, const QStringList& fields)
{
    QList<QStringList> out;
    dbf::Table t = dbf::Table::open(QDir(dbfDir).filePath(table + QStringLiteral(".dbf")));
    // first() is false on an empty table, which gives an empty list. The rows keep the order of
    // the table, so comparing two results also compares their order.
    for (bool ok = t.first(); ok; ok = t.next()) {
        // Both parts of the key are compared trimmed, since character fields are padded with
        // spaces to their full width.
        if (t.trimmedText(u"year") != year || t.trimmedText(u"cod") != cod)
            continue;
        QStringList values;
        // Numbers are turned into text as well, so a stored 0.7 is compared as "0.7" and a whole 1
        // as "1".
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
    // Follows the field order of the first table, and both sides are later read with this one
    // list, so differing layouts do not matter. Memo fields are left out, so their text is not
    // compared.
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
    // Checked first, because the code is used to pick out rows at both ends and a different one
    // would make the later failures hard to read.
    ASSERT_EQ(cod, QStringLiteral("781iQmp00001"));

    QTemporaryDir outside;
    const QString chosen = outside.filePath(QStringLiteral("F106_m01.7z"));
    const QList<QStringList> said = sender.sendArchive(cod, chosen);
    // Guards at(1) on the next line, which needs a second message. value(4) gives an empty string
    // when the message has fewer parts, so a different message fails with its text shown.
    ASSERT_EQ(said.size(), 2);
    ASSERT_EQ(said.at(1).value(4), QStringLiteral("успешно создан!")) << said.at(1).join(u'|').toStdString();

    ProgramSite office;
    Program program(office.root(), openHub);
    ScriptedPrompts prompts;
    takeIn(program, prompts, chosen);
    // last() must not be called on an empty list, so the test stops here if the import said
    // nothing.
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_EQ(prompts.messages().last(),
        (QStringList{QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"), QString(),
            QStringLiteral("Данные переданы программой  ЩЭ-12 версия 3.45")}));
    EXPECT_TRUE(QFile::exists(chosen)); // the import leaves the chosen file as it was
    // Comes between the import and the register, so that the list opens on tables prepared for the
    // new pass.
    program.preparePass(1);

    QString listed, inHub;
    whenModal([&](QWidget* reg) {
        auto* grid = child<QAbstractItemView>(reg, QStringLiteral("grid"));
        listed = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
        // The hub is opened to show that the imported passport can be reached; its name is read
        // and it is closed without any change.
        whenModal([&](QWidget* hub) {
            inHub = child<QLineEdit>(hub, QStringLiteral("sh_name"))->text();
            child<QPushButton>(hub, QStringLiteral("exit"))->click();
        });
        child<QPushButton>(reg, QStringLiteral("choose"))->click();
        whenModal([&](QWidget* again) { child<QPushButton>(again, QStringLiteral("exit"))->click(); });
    });
    program.run([&] { Br_PspTO(program); });
    EXPECT_EQ(listed, cod);
    EXPECT_EQ(inHub, QStringLiteral("Поликлиника "));

    // The passport itself, its staff and their professions, and the two dose tables: these are the
    // tables that organisationYear fills.
    for (const char* table : {"common", "person", "pers_1", "per_dose", "idk_ext"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        const QStringList fields = sharedFields(sender.dbf(), office.dbf(), name);
        // Without this check two tables with no field in common would give equal lists of empty
        // rows and pass.
        ASSERT_TRUE(fields.contains(QStringLiteral("cod")));
        const QList<QStringList> sent = rowsOf(sender.dbf(), name, cod, fields);
        // Makes sure there was something to send, as two empty lists would also be equal.
        EXPECT_FALSE(sent.isEmpty());
        EXPECT_EQ(rowsOf(office.dbf(), name, cod, fields), sent);
    }
    // idk_int had no row of the organisation-year: left out, nothing imported.
    EXPECT_TRUE(rowsOf(office.dbf(), QStringLiteral("idk_int"), cod, {QStringLiteral("num")}).isEmpty());
}

// What a user of QX-12 does for form 1-DOZ, through its forms: the staff typed
// in the staff editor, the annual doses in the dose grids, a hands dose in the
// grid of equivalent doses, the totals of the passport dose table.
struct TypedMember {
    QString name;
    QString num_ins;
    // Picks the second entry of the group box when true and the first when false.
    bool groupB;
    const char* external; // the way ticked: "idk_ext" or "ext_gr"
    double d_ext;
    // When this is null no internal box is ticked, and d_int is not typed anywhere.
    const char* internal; // "int_gr", or none
    double d_int;
    // Needed for each member, even when it is 0, because the hands grid is expected to list the
    // whole staff.
    double hands;
};

void click(QWidget* form, const char* button) { child<QPushButton>(form, QString::fromLatin1(button))->click(); }

// Types one dose column of a grid, row by row, the cursor moving down.
void typeDoses(QWidget* form, int column, const QList<double>& doses)
{
    auto* grid = child<kit::RowGrid>(form, QStringLiteral("doses"));
    // One figure is expected per row. If the grid lists more or fewer people the typing stops
    // here, before doses could go to the wrong person.
    ASSERT_EQ(grid->model()->rowCount(), doses.size());
    focusOn(grid);
    for (int row = 0; row < doses.size(); ++row) {
        const QModelIndex cell = grid->model()->index(row, column);
        // Moving to the next row is also what leaves the cell typed before. The last row has no
        // next one, so callers press exit straight afterwards.
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // The cell editor is found through the focus, which is why the grid is given the focus
        // first. A cell that opens no number editor gives null here and ends the typing.
        auto* box = qobject_cast<kit::NumberEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr) << row;
        // Selects the value already shown so that typing replaces it; otherwise the new digits
        // would be added to the old ones.
        box->selectAll();
        typeText(box, QString::number(doses[row]));
    }
}

void typeFormOneDoses(const organisation::State& state, const QString& dbfDir, const QList<TypedMember>& staff)
{
    // Takes the folder above dbf as the program folder: a path ending in "/dbf" gives the part
    // before it. Messages from the library are dropped by the empty function.
    kit::ReportLibrary library(kit::ProgramFolder(QFileInfo(dbfDir).path()), [](const QStringList&) {});
    dbf::Table common = organisation::catalogueOf(dbfDir).openTable(u"common");
    // The whole visit is prepared here and runs when edt_br12 at the end opens the hub. The clicks
    // on the hub follow one another because each returns after its form has closed.
    whenModal([&](QWidget* hub) {
        whenModal([&](QWidget* list) {
            for (const TypedMember& m : staff) {
                // Set up anew for each member, just before "add" opens an empty editor for that
                // person.
                whenModal([&](QWidget* editor) {
                    auto* name = child<QLineEdit>(editor, QStringLiteral("name"));
                    auto* birth = child<kit::DateBox>(editor, QStringLiteral("date_bd"));
                    auto* number = child<QLineEdit>(editor, QStringLiteral("num_ins"));
                    auto* code = child<QLineEdit>(editor, QStringLiteral("cod_f"));
                    auto* profession = child<QPlainTextEdit>(editor, QStringLiteral("name_f"));
                    // The last argument names the field to go to next, so the calls form a chain
                    // through the editor and the final one returns to the name.
                    enterText(name, m.name, birth);
                    // The date is typed as eight digits, without separators.
                    enterText(birth, QStringLiteral("05051970"), number);
                    enterText(number, m.num_ins, code);
                    enterText(code, QStringLiteral("123450"), profession);
                    enterText(profession, QStringLiteral("Врач-рентгенолог"), name);
                    child<QComboBox>(editor, QStringLiteral("group"))->setCurrentIndex(m.groupB ? 1 : 0);
                    child<QCheckBox>(editor, QString::fromLatin1(m.external))->setChecked(true);
                    // The box is ticked just for those with an internal dose; the grid behind
                    // "f1_3" is then expected to list them alone.
                    if (m.internal)
                        child<QCheckBox>(editor, QString::fromLatin1(m.internal))->setChecked(true);
                    click(editor, "exit");
                });
                click(list, "add");
            }
            click(list, "exit");
        });
        click(hub, "f1_list");

        QList<double> external, internal, hands;
        // The figures are typed by row, so the staff has to be passed in order of name. For the
        // two people below this gives 0.7 and 1.25 as external, 0.3 as the one internal, and 40
        // and 0 for the hands.
        for (const TypedMember& m : staff) { // they are listed by name
            external << m.d_ext;
            if (m.internal)
                internal << m.d_int;
            hands << m.hands;
        }
        whenModal([&](QWidget* grid) {
            typeDoses(grid, 1, external);
            click(grid, "exit");
        });
        click(hub, "f1_2");
        whenModal([&](QWidget* grid) {
            typeDoses(grid, 1, internal);
            click(grid, "exit");
        });
        click(hub, "f1_3");
        whenModal([&](QWidget* grid) {
            typeDoses(grid, 6, hands); // "Кисти, стопы"
            click(grid, "exit");
        });
        click(hub, "f1_4");
        // Nothing is typed in this table; opening and leaving it is enough for the visit.
        whenModal([&](QWidget* table) { click(table, "exit"); });
        click(hub, "f1_5");
        click(hub, "exit");
    });
    organisation::edt_br12(state, dbfDir, common, library);
}

// The doses of an organisation typed in QX-12 keep their figures at the office:
// a dose "by another method" (no group rows) through step 5, a hands dose into
// the form 1-DOZ print.
TEST(OrganisationTransfer, DosesTypedInQx12KeepTheirFiguresThroughStepFiveAndThePrint)
{
    OrganisationSite sender;
    QString cod;
    {
        // The inner block ends the table's life before the forms open common for themselves.
        dbf::Table common = organisation::catalogueOf(sender.dbf()).openTable(u"common");
        cod = organisation::nextCode(common, year, QStringLiteral("m"), QStringLiteral("781iQ")).value();
        organisation::createOrganisation(sender.dbf(), common, year, cod, QStringLiteral("m"), QStringLiteral("Поликлиника"));
        common.setValue(u"okpo", QStringLiteral("12345678"));
    }
    organisation::State qx;
    qx.idate = QDate(2007, 1, 15);
    qx.gnyearw = year;
    qx.gccodpr = cod;
    // Year and code together, here "2006781iQmp00001"; the office's state gets the same key
    // further down.
    qx.gcstrf = year + cod;
    qx.glyeare = true;
    qx.name_w1 = QStringLiteral("Поликлиника      2006 год");
    // One person in each group, so the totals of a group are the figures of a single person. The
    // first has 0.7 external and 0.3 internal, 1 in all; the second has 1.25 external and nothing
    // else.
    const QList<TypedMember> staff = {
        {QStringLiteral("Андреев Андрей Андреевич"), QStringLiteral("11223344595"), true, "ext_gr", 0.7, "int_gr", 0.3, 40},
        {QStringLiteral("Борисова Анна Петровна"), QStringLiteral("11223344696"), false, "idk_ext", 1.25, nullptr, 0, 0},
    };
    {
        // The block ends these prompts before sendArchive makes its own.
        ScriptedPrompts prompts; // nothing typed here calls for a warning
        typeFormOneDoses(qx, sender.dbf(), staff);
    }
    QTemporaryDir outside;
    const QString chosen = outside.filePath(QStringLiteral("F106_m01.7z"));
    ASSERT_EQ(sender.sendArchive(cod, chosen).size(), 2);

    ProgramSite office;
    // The library has to be in the office's dbf folder before bind() is called for the print.
    // copy() returns false if the source is missing or the target already exists, and the test
    // then stops at once.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            office.dbf() + u'/' + kit::ReportLibrary::fileName()));
    Program program(office.root(), openHub);
    ScriptedPrompts prompts;
    takeIn(program, prompts, chosen);
    ASSERT_EQ(prompts.messages().last().value(0), QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"));

    // The passport is chosen by setting the state directly, without going through the register, so
    // the year, the code and the key all have to agree.
    State& state = program.state();
    state.gnyearw = year;
    state.gccodpr = cod;
    state.gcstrf = year + cod;
    state.gctype = QStringLiteral("m");
    state.glyeare = true;
    state.name_w1 = QStringLiteral("Поликлиника     2006 год.");
    prompts.answer(true); // " Проводить перерасчет годовой дозы для персонала"
    // Closes the form that Cal_Dose shows; like the reply above, it has to be ready before the
    // call.
    whenModal([](QWidget* review) { click(review, "exit"); });
    Cal_Dose(state, office.dbf());
    const QStringList doseFields{QStringLiteral("name"), QStringLiteral("d_ext"), QStringLiteral("d_int"),
                                 QStringLiteral("d_sum")};
    // The recalculation has to keep what was typed: 0.7 and 0.3 still add up to 1 for the first
    // person, and the second keeps 1.25 with an internal dose of 0.
    EXPECT_EQ(rowsOf(office.dbf(), QStringLiteral("person"), cod, doseFields),
              (QList<QStringList>{{staff[0].name, QStringLiteral("0.7"), QStringLiteral("0.3"), QStringLiteral("1")},
                                  {staff[1].name, QStringLiteral("1.25"), QStringLiteral("0"), QStringLiteral("1.25")}}));
    const QStringList totals{QStringLiteral("pers_a"), QStringLiteral("col_a"), QStringLiteral("pers_b"),
                             QStringLiteral("col_b"), QStringLiteral("prs_b1")};
    // One person in each group, with the collective doses a thousand times smaller than the
    // personal ones: 1.25 becomes 0.00125 for group A and 1 becomes 0.001 for group B.
    EXPECT_EQ(rowsOf(office.dbf(), QStringLiteral("common"), cod, totals),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("0.00125"), QStringLiteral("1"),
                                   QStringLiteral("0.001"), QStringLiteral("1")}}));

    // The print below needs the library bound and the output file set, in that order before
    // f1pr_new.
    ASSERT_TRUE(program.reports().bind());
    const QString pdf = office.root() + QStringLiteral("/f1.pdf");
    program.reports().setPdfOutput(pdf);
    f1pr_new(state, office.dbf(), program.reports());
    QList<QStringList> printed;
    // Read after the print, which works from these rows. The hands dose of 40 is expected as
    // "40.00" with "3" as the organ, and the dose of 0 as "0" with "--".
    dbf::Table person_p = dbf::Table::open(office.dbf() + QStringLiteral("/person_p.dbf"));
    for (bool ok = person_p.first(); ok; ok = person_p.next())
        printed << QStringList{person_p.trimmedText(u"name"), person_p.trimmedText(u"organ"), person_p.trimmedText(u"d_eqvs")};
    EXPECT_EQ(printed, (QList<QStringList>{{staff[0].name, QStringLiteral("3"), QStringLiteral("40.00")},
                                           {staff[1].name, QStringLiteral("--"), QStringLiteral("0")}}));
    const QString text = pdfText(pdf);
    // A null text means that the PDF could not be read back here. The checks of the tables have
    // already run by then; just the look into the printed page is left out.
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(u"40.00")) << text.toStdString();
}

} // namespace
} // namespace territorial::test
