#include "register_fixture.h"

#include "form_driver.h"
#include "territorial/shell/register/br_arcd.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QPushButton>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::whenModal;

class ArchiveYears : public RegisterFixture {
protected:
    void make(const QList<QPair<QString, bool>>& rows)
    {
        dbf::Table t = dbf::Table::create(path(QStringLiteral("common_t")),
                                          {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("arch"), 'L', 1}});
        for (const auto& [year, arch] : rows)
            t.append({{QStringLiteral("year"), year}, {QStringLiteral("arch"), arch}});
    }
    State state;
};

TEST_F(ArchiveYears, OffersTheYearsOfArchivedPassportsOnTheLast)
{
    make({{QStringLiteral("2006"), true}, {QStringLiteral("2007"), false}, {QStringLiteral("2005"), true}});
    state.glyeare = true;
    BrArcdForm form(state, dbf());
    auto* year = child<QComboBox>(&form, QStringLiteral("year"));
    QStringList offered;
    for (int i = 0; i < year->count(); ++i)
        offered << year->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("2005"), QStringLiteral("2006")}));
    EXPECT_EQ(year->currentText(), QStringLiteral("2006"));
    EXPECT_FALSE(state.glyeare);
    year->setCurrentIndex(0);
    child<QPushButton>(&form, QStringLiteral("view"))->click();
    EXPECT_FALSE(form.l_exit());
    EXPECT_EQ(state.gnyearw, QStringLiteral("2005"));
}

TEST_F(ArchiveYears, NoArchivedPassportGivesAnEmptyYearAndExitSaysClose)
{
    make({{QStringLiteral("2007"), false}});
    state.gnyearw = QStringLiteral("2007");
    {
        BrArcdForm form(state, dbf());
        child<QPushButton>(&form, QStringLiteral("view"))->click();
        EXPECT_EQ(state.gnyearw, QString());
    }
    whenModal([](QWidget* modal) { child<QPushButton>(modal, QStringLiteral("exit"))->click(); });
    EXPECT_TRUE(br_arcd(state, dbf()));
}

} // namespace
} // namespace territorial::test
