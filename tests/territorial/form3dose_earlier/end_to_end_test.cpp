#include "earlier_folder.h"

#include "../../report/pdf_text.h"
#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose_earlier/br_dos3.h"
#include "territorial/form3dose_earlier/f3_info.h"
#include "territorial/form3dose_earlier/f3_old.h"
#include "territorial/form3dose_earlier/patient_form.h"

#include "dbf/table.h"
#include "kit/number_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

using EarlierEndToEnd = EarlierFolder;

// Types into a box of the open form and leaves it, as a user does.
void type(QWidget* form, const char* box, const char* text)
{
    auto* edit = child<kit::NumberEdit>(form, s(box));
    testing_support::focusOn(edit);
    testing_support::typeText(edit, s(text));
    testing_support::focusOn(child<QPushButton>(form, s("exit")));
}

// Both worksheets filled at one opening of the hub; at the next the grid, the
// mean doses and the print show their sum, and leaving writes met_dosf.
TEST_F(EarlierEndToEnd, WorksheetsReachTheGridThePrintAndTheSummaryAtTheNextOpening)
{
    work(false, {{s("okpo"), s("12345678")}, {s("name"), QStringLiteral("Больница №1")}});
    {
        dbf::Table limits = dbf::Table::open(path(s("dos3_m")));
        limits.first();
        limits.setValue(u"mfcd_21", 0.6); // musculoskeletal fluorography
    }
    {
        F3OldForm hub(state, dbf(), *reports, f3OldForms());
        hub.show();
        type(&hub, "human", "1000");
        type(&hub, "patient1", "200");
        for (const char* age : {"2", "1"}) {
            bool filled = false;
            testing_support::whenModal([&](QWidget* modal) {
                ASSERT_NE(qobject_cast<PatientForm*>(modal), nullptr);
                auto* sheet = static_cast<PatientForm*>(modal);
                sheet->pages()->setCurrentIndex(1); // radiography: children may type it
                type(sheet, "pr22", age[0] == '2' ? "30" : "10");
                type(sheet, "sdpr_22", "0.5");
                type(sheet, "mis22", age[0] == '2' ? "12" : "4");
                if (age[0] == '2') {
                    sheet->pages()->setCurrentIndex(0);
                    type(sheet, "pr12", "20");
                    type(sheet, "sdpr_12", "1");
                }
                child<QPushButton>(sheet, s("exit"))->click();
                filled = true;
            });
            age[0] == '2' ? hub.adults() : hub.children();
            ASSERT_TRUE(filled);
            EXPECT_TRUE(hub.isVisible());
        }
        child<QPushButton>(&hub, s("exit"))->click();
    }
    EXPECT_EQ(rows(s("met_dosf")).value(0).value(s("sum_pr")).toDouble(), 0) << "row \"10\" follows at the next opening";

    F3OldForm hub(state, dbf(), *reports, f3OldForms());
    hub.show();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    QStringList grid;
    testing_support::whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<BrDos3Form*>(modal);
        ASSERT_NE(form, nullptr);
        grid << child<kit::NumberEdit>(form, s("sfcpr_81"))->text() << child<kit::NumberEdit>(form, s("sfcpr_82"))->text()
             << child<kit::NumberEdit>(form, s("sfcis_8"))->text();
        bool warned = false;
        testing_support::whenModal([&](QWidget* warning) {
            warned = warning->windowTitle() == u"Предупреждение";
            child<QPushButton>(warning, s("exit"))->click();
        });
        form->pages()->setCurrentIndex(2);
        EXPECT_TRUE(warned);
        grid << form->mean(2, 1)->text() << form->mean(2, 2)->text() << form->mean(8, 7)->text();
        EXPECT_EQ(form->colour(2, 1), QColor(255, 0, 0)) << "1.00 mSv reaches its limit of 0.6";
        child<QPushButton>(form, s("exit"))->click();
    });
    hub.calculated();
    EXPECT_EQ(prompts.messages().value(0),
              QStringList{QStringLiteral("Предварительно рекомендуется заполнить форму \"Пациенты\"!")});
    EXPECT_EQ(grid, (QStringList{s("20"), s("40"), s("16"), s("    1.00"), s("    0.50"), s("    0.67")}));

    QStringList means;
    testing_support::whenModal([&](QWidget* modal) {
        auto* info = qobject_cast<F3InfoForm*>(modal);
        ASSERT_NE(info, nullptr);
        means << info->box(0, 0)->text() << info->box(0, 1)->text();
        testing_support::pressKey(info, Qt::Key_Escape);
    });
    hub.reference();
    EXPECT_EQ(means, (QStringList{s("0.04"), s("0.20")})) << "0.04 man-Sv over 1000 inhabitants and 200 patients";

    hub.print();
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Больница №1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Рассчитанные дозы облучения пациентов")));

    child<QPushButton>(&hub, s("exit"))->click();
    const QVariantMap summary = rows(s("met_dosf")).value(0);
    EXPECT_EQ(summary.value(s("fpr_1")).toDouble(), 20);
    EXPECT_EQ(summary.value(s("fpr_2")).toDouble(), 40);
    EXPECT_DOUBLE_EQ(summary.value(s("fkd_2")).toDouble(), 0.02);
    EXPECT_DOUBLE_EQ(summary.value(s("fsd_2")).toDouble(), 0.5);
    EXPECT_EQ(summary.value(s("sum_pr")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(summary.value(s("sum_dos")).toDouble(), 0.04);
}

} // namespace
} // namespace territorial::test
