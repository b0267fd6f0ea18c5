/*
 * Checks copyPassport, which copies the passport on the register's current row into another year
 * under a new short name. It first seeks the source's name in the target year, then takes a fresh
 * code of this installation, and adds a register row, a card with the staff totals cleared, and
 * the rows of those tables that the catalogue flags for copying. On success the register stands on
 * the new row; after a refusal or an error it is still on the source. The caller must therefore
 * place the register before each call, which openOnSource does here.
 */
#include "register_fixture.h"

#include <QFile>

#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/passport_copy.h"
#include "territorial/shell/register/type_choice.h"

namespace territorial::test {
namespace {

// Passed to every copy and expected back as its date of entry.
const QDate idate(2007, 10, 11);

class Copy : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // An imported passport of another installation, with staff totals and rows.
        addPassport(QStringLiteral("2006"), source, QStringLiteral("Больница"), true);
        // The card gets two groups of values. The totals pers_a, col_a, prs_a3 and prs_b7 have to
        // be zero in a copy, while num_ext, type and p_8 have to come through unchanged.
        dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
        common.first();
        common.setValue(u"pers_a", 12);
        common.setValue(u"col_a", 0.123456);
        common.setValue(u"prs_a3", 5);
        common.setValue(u"prs_b7", 2);
        common.setValue(u"num_ext", 3);
        common.setValue(u"type", QStringLiteral("медучреждения"));
        common.setValue(u"p_8", QStringLiteral("Заключение о работе"));
        // Closed by hand because the variable lives to the end of SetUp, so the values are in the
        // file before another table is filled.
        common.close();
        addRow(QStringLiteral("person"), {{QStringLiteral("year"), QStringLiteral("2006")},
                                          {QStringLiteral("cod"), source},
                                          {QStringLiteral("num"), QStringLiteral("00001")},
                                          {QStringLiteral("fam"), QStringLiteral("Иванов")},
                                          {QStringLiteral("note"), QStringLiteral("длинная заметка")}});
        // The catalogue does not flag w_type for copying at first, so this row has to stay behind;
        // person is flagged and its row goes along.
        addRow(QStringLiteral("w_type"), {{QStringLiteral("year"), QStringLiteral("2006")},
                                          {QStringLiteral("cod"), source},
                                          {QStringLiteral("type"), QStringLiteral("прочее")}});
    }

    // The register of 2006 on the source row.
    std::unique_ptr<OrgRegister> openOnSource(const QString& typeChoice = typeAll())
    {
        auto reg = std::make_unique<OrgRegister>(dbf());
        reg->setView(QStringLiteral("2006"), typeChoice);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed seek is
        // only reported and the test goes on.
        EXPECT_TRUE(reg->seekName(QStringLiteral("2006"), QStringLiteral("Больница")));
        return reg;
    }

    // Set when the fixture object is built, which is before SetUp runs and uses it.
    const QString source = QStringLiteral("11bY1mp00007");
};

TEST_F(Copy, MakesTheRegisterRowTheFlaggedRowsAndAFreshCard)
{
    auto reg = openOnSource();
    const CopyResult result = copyPassport(*reg, QStringLiteral("2007"), QStringLiteral("ГКБ №1"), installation(), idate);
    // The checks below look rows up by result.code, so the test stops if there was no copy.
    ASSERT_EQ(result.outcome, CopyOutcome::Copied);
    // This installation's code, whatever the source's.
    EXPECT_EQ(result.code, QStringLiteral("05bXWmp00001"));
    // The new row is the register's current row.
    EXPECT_EQ(reg->code(), result.code);
    EXPECT_EQ(reg->table().trimmedText(u"year"), QStringLiteral("2007"));
    EXPECT_EQ(reg->shortName(), QStringLiteral("ГКБ №1"));
    EXPECT_EQ(reg->table().date(u"date_in"), idate);
    EXPECT_FALSE(reg->archived());
    // Closes the register before its rows and those of the other tables are read back from the
    // files.
    reg.reset();

    const auto card = passportRows(QStringLiteral("common"), QStringLiteral("2007"), result.code);
    ASSERT_EQ(card.size(), 1);
    EXPECT_FALSE(card[0].value(QStringLiteral("arch")).toBool());
    EXPECT_EQ(card[0].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("ГКБ №1"));
    for (const char* zeroed : {"pers_a", "col_a", "prs_a3", "prs_b7"})
        EXPECT_EQ(card[0].value(QString::fromLatin1(zeroed)).toDouble(), 0.0) << zeroed;
    EXPECT_EQ(card[0].value(QStringLiteral("num_ext")).toInt(), 3);
    EXPECT_EQ(card[0].value(QStringLiteral("type")).toString().trimmed(), QStringLiteral("медучреждения"));
    EXPECT_EQ(card[0].value(QStringLiteral("p_8")).toString(), QStringLiteral("Заключение о работе"));

    const auto staff = passportRows(QStringLiteral("person"), QStringLiteral("2007"), result.code);
    ASSERT_EQ(staff.size(), 1);
    // The long note has to arrive whole in the copied row.
    EXPECT_EQ(staff[0].value(QStringLiteral("note")).toString(), QStringLiteral("длинная заметка"));
    EXPECT_TRUE(passportRows(QStringLiteral("w_type"), QStringLiteral("2007"), result.code).isEmpty());

    // The source stays as it was.
    const auto old = passportRows(QStringLiteral("common"), QStringLiteral("2006"), source);
    ASSERT_EQ(old.size(), 1);
    EXPECT_EQ(old[0].value(QStringLiteral("pers_a")).toInt(), 12);
    // The source was added as archived and stays so, while its copy starts unarchived.
    EXPECT_TRUE(old[0].value(QStringLiteral("arch")).toBool());
    EXPECT_EQ(passportRows(QStringLiteral("person"), QStringLiteral("2006"), source).size(), 1);
}

// A copy that fails half-way is taken back: no row of the new passport is left.
TEST_F(Copy, StoppedHalfWayLeavesNothingOfTheCopy)
{
    // With the first flag set, w_type takes part in copying, so the damaged file is met during the
    // copy. The other tests leave it unflagged.
    setCatalogueFlags(QStringLiteral("w_type"), true, true);
    {
        // Truncating removes the table's header, so the file can no longer be opened as a table.
        // The block closes it and so writes the text out before the copy begins.
        QFile damaged(path(QStringLiteral("w_type")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a table");
    }
    auto reg = openOnSource();
    EXPECT_THROW(copyPassport(*reg, QStringLiteral("2007"), QStringLiteral("ГКБ №1"), installation(), idate), dbf::Error);
    EXPECT_EQ(reg->code(), source) << "the register stays on the source";
    for (const QString& table : {QStringLiteral("all_org2"), QStringLiteral("common"), QStringLiteral("person")}) {
        SCOPED_TRACE(table.toStdString());
        // No passport of 2007 existed before, so any row of that year would be a leftover of the
        // failed copy.
        EXPECT_TRUE(rows(table, [](const dbf::Table& t) { return t.trimmedText(u"year") == u"2007"; }).isEmpty());
    }
}

TEST_F(Copy, RefusedOnlyByTheSameShortNameAsAWholeInTheTargetYear)
{
    struct Case {
        const char* what;
        QString existing; // short name of a passport already in 2007
        QString existingCode;
        QString typeChoice;
        CopyOutcome outcome;
    };
    // The name must match as a whole: "Больница №2" does not block "Больница". The search also
    // runs inside the register's view, so a passport of letter "c" blocks the copy when all types
    // are shown and goes unnoticed when only medical ones are.
    const Case cases[] = {
        {"same name", QStringLiteral("Больница"), QStringLiteral("05bXWmp00001"), typeAll(), CopyOutcome::AlreadyExists},
        {"longer name", QStringLiteral("Больница №2"), QStringLiteral("05bXWmp00001"), typeAll(), CopyOutcome::Copied},
        {"same name of another kind, shown", QStringLiteral("Больница"), QStringLiteral("05bXWcp00001"), typeAll(),
         CopyOutcome::AlreadyExists},
        {"same name of another kind, not shown", QStringLiteral("Больница"), QStringLiteral("05bXWcp00001"),
         typeMedical(), CopyOutcome::Copied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh tables for each case; otherwise the copy made by one case would be there to
        // influence the next.
        SetUp();
        addPassport(QStringLiteral("2007"), c.existingCode, c.existing);
        auto reg = openOnSource(c.typeChoice);
        const qint64 before = reg->table().recordCount();
        // The typed name matches no existing passport, so a refusal can come only from the
        // source's own name.
        const CopyResult result = copyPassport(*reg, QStringLiteral("2007"), QStringLiteral("Новое имя"), installation(), idate);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == CopyOutcome::AlreadyExists) {
            // A refusal has to come before the new register row is added.
            EXPECT_EQ(reg->table().recordCount(), before);
            EXPECT_EQ(reg->code(), source); // still on the passport
        }
    }
}

TEST_F(Copy, TheTestSeeksTheRegistersNameNotTheTypedOne)
{
    auto reg = openOnSource();
    // After this the register stands on the new row of 2007, so the next call copies from there
    // and, with 2007 as target, finds its own source.
    ASSERT_EQ(copyPassport(*reg, QStringLiteral("2007"), QStringLiteral("ГКБ"), installation(), idate).outcome,
              CopyOutcome::Copied);
    // The second copy starts from the first copy's row, named "ГКБ".
    EXPECT_EQ(copyPassport(*reg, QStringLiteral("2007"), QStringLiteral("ГКБ"), installation(), idate).outcome,
              CopyOutcome::AlreadyExists);
    // Back on Больница of 2006, whose name is not taken in 2007. The copy is allowed although a
    // "ГКБ" is already there, and it takes serial 2 after the first copy's 1.
    ASSERT_TRUE(reg->seekName(QStringLiteral("2006"), QStringLiteral("Больница")));
    const CopyResult again = copyPassport(*reg, QStringLiteral("2007"), QStringLiteral("ГКБ"), installation(), idate);
    EXPECT_EQ(again.outcome, CopyOutcome::Copied);
    EXPECT_EQ(again.code, QStringLiteral("05bXWmp00002"));
}

} // namespace
} // namespace territorial::test
