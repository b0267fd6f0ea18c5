#include "territorial/passport/edt_p2on.h"
#include "territorial/passport/environment_checks.h"

#include "kit/banded_header.h"
#include "kit/row_grid.h"
#include "form_driver.h"
#include "scripted_prompts.h"
#include "working_passport.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

const FieldRange above{-999.999, 9999.999, 3};

QVariantMap limit(const char* nuclide, double ratio, double realM, int realP, double permM, int permP)
{
    return {{QStringLiteral("nuclide"), QString::fromLatin1(nuclide)}, {QStringLiteral("above"), ratio},
            {QStringLiteral("real_m"), realM}, {QStringLiteral("real_p"), realP},
            {QStringLiteral("perm_m"), permM}, {QStringLiteral("perm_p"), permP}};
}

TEST(EnvironmentChecks, TheExcessRatio)
{
    struct Case {
        const char* what;
        QVariantMap row;
        bool compared, fits, differs;
        double value;
    };
    const Case cases[] = {
        {"agrees to three decimals", limit("Cs-137", 0.333, 1, 3, 3, 3), true, true, false, 0.333},
        {"powers apart", limit("Cs-137", 2, 2, 5, 1, 2), true, true, true, 2000},
        {"no permissible value: never compared", limit("Cs-137", 77, 2, 5, 0, 0), false, true, false, 0},
        {"no actual value", limit("Cs-137", 0, 0, 0, 5, 1), true, true, false, 0},
        {"a negative emission", limit("Cs-137", 0, -1, 0, 2, 0), true, true, true, -0.5},
        {"the field's largest", limit("Cs-137", 9999.999, 999.9999, 1, 1, 0), true, true, false, 9999.999},
        {"just above it", limit("Cs-137", 0, 1, 4, 1, 0), true, false, false, 0},
        {"beyond a double", limit("Cs-137", 0, 999.9, 999, 0.1, -99), true, false, false, 0},
        {"tiny: zero", limit("Cs-137", 0, 0.1, -99, 999.9, 999), true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExcessRatio r = excessRatio(c.row, above);
        EXPECT_EQ(r.compared, c.compared);
        EXPECT_EQ(r.fits, c.fits);
        if (r.fits) {
            EXPECT_DOUBLE_EQ(r.value, c.value);
        }
        const RatioReview review = reviewRatios({c.row}, above);
        EXPECT_EQ(review.differing.size(), c.differs ? 1 : 0);
        EXPECT_EQ(review.unfit.size(), c.fits ? 0 : 1);
    }
}

TEST(EnvironmentChecks, TheDischargeRowsAndTheBlankRadionuclide)
{
    struct Case {
        const char* what;
        QList<QVariantMap> rows;
        const char* field; // nullptr: passes
        int row;
        const char16_t* message;
        bool blank; // what the emission and zone check says
    };
    const Case cases[] = {
        {"sound rows", {limit("Cs-137", 1, 1, 0, 1, 0), limit("Sr-90", 0, 0, 0, 0, 0)}, nullptr, 0, u"", false},
        {"blank name", {limit("Cs-137", 1, 1, 0, 1, 0), limit("", 1, 1, 0, 1, 0)}, "nuclide", 1,
         u"Не заполнено поле: радиоуклид!", true},
        {"blank in its first two characters", {limit("  I-131", 1, 1, 0, 1, 0)}, "nuclide", 0,
         u"Не заполнено поле: радиоуклид!", true},
        {"one character in", {limit(" I-131", 1, 1, 0, 1, 0)}, nullptr, 0, u"", false},
        {"negative ratio", {limit("Cs-137", -1, 1, 0, 1, 0)}, "above", 0,
         u"Значение превышения не может быть меньше 0!", false},
        {"negative actual", {limit("Cs-137", 0, -1, 0, 1, 0)}, "real_m", 0,
         u"Значение величины измеренного cброса не может быть меньше 0!", false},
        {"negative permissible", {limit("Cs-137", 0, 1, 0, -1, 0)}, "perm_m", 0,
         u"Значение величины допустимого cброса не может быть меньше 0!", false},
        {"zero actual with a power", {limit("Cs-137", 0, 0, 3, 1, 0)}, "real_m", 0,
         u"Значение величины измеренного сброса равно 0 при НЕ 0-вом порядке!", false},
        {"zero permissible with a power", {limit("Cs-137", 0, 1, 0, 0, 3)}, "perm_m", 0,
         u"Значение величины допустимого сброса равно 0 при НЕ 0-вом порядке!", false},
        {"a row's own fault before a repeat", {limit("Cs-137", 0, 1, 0, 1, 0), limit("Cs-137", -1, 1, 0, 1, 0)},
         "above", 1, u"Значение превышения не может быть меньше 0!", false},
        {"a repeated radionuclide", {limit("Cs-137", 1, 1, 0, 1, 0), limit("Sr-90", 1, 1, 0, 1, 0), limit("Cs-137", 1, 1, 0, 1, 0)},
         "nuclide", 2, u"Имеется повторная запись нуклида!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fault = dischargeFault(c.rows);
        ASSERT_EQ(fault.has_value(), c.field != nullptr);
        if (fault) {
            EXPECT_EQ(fault->field, QString::fromLatin1(c.field));
            EXPECT_EQ(fault->row, c.row);
            EXPECT_EQ(fault->message, QStringList{QString::fromUtf16(c.message)});
        }
        EXPECT_EQ(blankNuclide(c.rows).has_value(), c.blank);
    }
}

class Environment : public WorkingPassport {
protected:
    void open(const QVariantMap& flags, bool archived = false)
    {
        workNext(archived, flags);
        form = std::make_unique<EdtP2onForm>(state, folder.dbf());
        form->show();
    }
    // Adds a row on the current page through "Добавить" and fills its cells.
    void addRow(EdtP2onForm::Page page, const QVariantMap& values)
    {
        form->pages()->setCurrentIndex(page);
        child<QPushButton>(form.get(), QStringLiteral("add"))->click();
        kit::RowGrid* grid = form->grid(page);
        const int row = grid->rows().rowCount() - 1;
        for (int c = 0; c < grid->rows().columnCount(); ++c) {
            const QString field = grid->rows().field(c).name.toLower();
            if (values.contains(field) && grid->rows().flags(grid->rows().index(row, c)) & Qt::ItemIsEditable)
                grid->rows().setData(grid->rows().index(row, c), values.value(field));
        }
    }
    void exit() { child<QPushButton>(form.get(), QStringLiteral("exit"))->click(); }

    std::unique_ptr<EdtP2onForm> form;
};

TEST_F(Environment, PagesFollowTheFlagsAndTheFirstSetOneIsShown)
{
    struct Case {
        const char* what;
        QVariantMap flags;
        int current;
        bool enabled[6];
        bool rowButtons;
    };
    const auto on = [](const char* f) { return QVariantMap{{QString::fromLatin1(f), true}}; };
    const Case cases[] = {
        {"emissions", on("limv_yn"), 0, {true, false, false, false, false, false}, true},
        {"discharges", on("lims_yn"), 1, {false, true, false, false, false, false}, true},
        {"sanitary zone", on("sz_yn"), 2, {false, false, true, true, false, false}, false},
        {"observation zone only: the foods", on("oz_yn"), 5, {false, false, false, false, true, true}, false},
        {"all", {{QStringLiteral("limv_yn"), true}, {QStringLiteral("oz_yn"), true}}, 0, {true, false, false, false, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.flags);
        EXPECT_EQ(form->pages()->currentIndex(), c.current);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(form->pages()->isTabEnabled(i), c.enabled[i]) << "page " << i + 1;
        EXPECT_EQ(child<QWidget>(form.get(), QStringLiteral("rowFrame"))->isVisible(), c.rowButtons);
        form->leave();
    }
}

TEST_F(Environment, TheEightFoodRowsAreMadeOnceArchivedToo)
{
    open({{QStringLiteral("oz_yn"), true}}, true);
    form.reset();
    QList<QVariantMap> foods = passportRows(QStringLiteral("obs_zn2"));
    ASSERT_EQ(foods.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(foods.at(i).value(QStringLiteral("n_type")).toString(), QString::number(i + 1));
    form = std::make_unique<EdtP2onForm>(state, folder.dbf());
    kit::RowGrid* grid = form->grid(EdtP2onForm::Foods);
    EXPECT_EQ(grid->rows().data(grid->rows().index(2, 0)).toString(), QStringLiteral("Мясо северных оленей"));
    EXPECT_FALSE(grid->rows().flags(grid->rows().index(0, 1)) & Qt::ItemIsEditable) << "archived";
    auto* header = static_cast<kit::BandedHeader*>(grid->horizontalHeader());
    EXPECT_EQ(header->captionAt(0, 6), QStringLiteral("Sr-90"));
    EXPECT_EQ(header->captionAt(1, 6), QStringLiteral("Число проб"));
    EXPECT_EQ(header->captionAt(2, 6), QStringLiteral("> ГН"));
    EXPECT_EQ(header->captionAt(1, 0), QStringLiteral("Пищевой продукт"));
    form.reset();
    EXPECT_EQ(passportRows(QStringLiteral("obs_zn2")).size(), 8) << "the next opening makes none";
}

TEST_F(Environment, OneYesRewritesEveryDifferingRatioOneNoLetsThemPass)
{
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        open({{QStringLiteral("limv_yn"), true}});
        addRow(EdtP2onForm::Emissions, limit("Cs-137", 1, 2, 3, 1, 3));
        addRow(EdtP2onForm::Emissions, limit("Cs-137", 0.5, 1, 0, 2, 0)); // agrees; a repeat is accepted here
        addRow(EdtP2onForm::Emissions, limit("Sr-90", 7, 3, 1, 1, 0));
        addRow(EdtP2onForm::Emissions, limit("I-131", 9, 3, 1, 0, 0)); // never compared
        ScriptedPrompts prompts;
        prompts.answer(yes);
        exit();
        EXPECT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown().at(0).lines,
                  (QStringList{QStringLiteral("Значение превышения не соответствует расчетному!"), QStringLiteral(" "),
                               QStringLiteral("Провести полный перерасчет превышения?")}));
        EXPECT_EQ(form->isVisible(), yes);
        QList<double> ratios;
        for (const QVariantMap& r : passportRows(QStringLiteral("lim_v")))
            ratios << r.value(QStringLiteral("above")).toDouble();
        EXPECT_EQ(ratios, yes ? (QList<double>{2, 0.5, 30, 9}) : (QList<double>{1, 0.5, 7, 9}));
        if (yes) {
            exit();
            EXPECT_FALSE(form->isVisible()) << "the next exit finds them agreeing";
        }
        form.reset();
    }
}

TEST_F(Environment, ARatioTooLargeForItsFieldIsNamedAndPasses)
{
    open({{QStringLiteral("limv_yn"), true}});
    addRow(EdtP2onForm::Emissions, limit("Cs-137", 5, 9, 99, 1, -99));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    exit();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().at(0).join(u' ').contains(QStringLiteral("запись 1 (Cs-137)")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(passportRows(QStringLiteral("lim_v")).at(0).value(QStringLiteral("above")).toDouble(), 5) << "not written";
}

TEST_F(Environment, ExitChecksThePagesInOrderAndStandsOnTheFaultyCell)
{
    struct Case {
        const char* what;
        QVariantMap flags;
        EdtP2onForm::Page page;
        QList<QVariantMap> rows;
        const char16_t* message; // nullptr: the form closes
        int row, column;
    };
    const QVariantMap both{{QStringLiteral("limv_yn"), true}, {QStringLiteral("lims_yn"), true}};
    const QVariantMap zones{{QStringLiteral("sz_yn"), true}, {QStringLiteral("oz_yn"), true}};
    const QVariantMap blankZone{{QStringLiteral("n_num1"), 3}};
    const QVariantMap zone{{QStringLiteral("nuclide"), QStringLiteral("Типа-1")}};
    const Case cases[] = {
        {"a repeat blocks the discharges", both, EdtP2onForm::Discharges,
         {limit("Cs-137", 0, 0, 0, 0, 0), limit("Cs-137", 0, 0, 0, 0, 0)}, u"Имеется повторная запись нуклида!", 1, 0},
        {"zero with a power in the discharges", both, EdtP2onForm::Discharges, {limit("Cs-137", 0, 0, 3, 1, 0)},
         u"Значение величины измеренного сброса равно 0 при НЕ 0-вом порядке!", 0, 2},
        {"the same row in the emissions passes", both, EdtP2onForm::Emissions, {limit("Cs-137", 0, 0, 3, 1, 0)}, nullptr, 0, 0},
        {"a typed radionuclide in a zone passes", zones, EdtP2onForm::ObservationZone, {zone}, nullptr, 0, 0},
        {"a zone row without a radionuclide", zones, EdtP2onForm::ObservationZone, {blankZone},
         u"Не заполнено поле: радиоуклид!", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.flags);
        for (const QVariantMap& r : c.rows)
            addRow(c.page, r);
        form->pages()->setCurrentIndex(EdtP2onForm::Foods);
        ScriptedPrompts prompts;
        if (c.message)
            prompts.acknowledge();
        exit();
        EXPECT_EQ(form->isVisible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(prompts.messages(), QList<QStringList>{{QString::fromUtf16(c.message)}});
            EXPECT_EQ(form->pages()->currentIndex(), c.page);
            EXPECT_EQ(form->grid(c.page)->currentIndex(), form->grid(c.page)->rows().index(c.row, c.column));
        }
        form.reset();
    }
}

TEST_F(Environment, AnArchivedPassportClosesWithoutChecks)
{
    append(QStringLiteral("lim_s"), {{QStringLiteral("year"), QStringLiteral("2007")},
                                     {QStringLiteral("cod"), QStringLiteral("05bXWcp00001")}}); // blank: would fail
    open({{QStringLiteral("lims_yn"), true}}, true);
    EXPECT_TRUE(child<QWidget>(form.get(), QStringLiteral("rowFrame"))->isHidden());
    ScriptedPrompts prompts;
    exit();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Environment, DeletingTheOnlyRowDisablesDelete)
{
    open({{QStringLiteral("lims_yn"), true}});
    auto* remove = child<QPushButton>(form.get(), QStringLiteral("delete"));
    EXPECT_FALSE(remove->isEnabled());
    addRow(EdtP2onForm::Discharges, limit("Cs-137", 0, 0, 0, 0, 0));
    EXPECT_TRUE(remove->isEnabled());
    ScriptedPrompts prompts;
    prompts.answer(true);
    remove->click();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(form->grid(EdtP2onForm::Discharges)->rows().rowCount(), 0);
}

} // namespace
} // namespace territorial::test
