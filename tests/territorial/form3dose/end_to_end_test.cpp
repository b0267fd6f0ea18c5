#include "form3_folder.h"

#include "../../report/pdf_text.h"
#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/d31.h"
#include "territorial/form3dose/edt_brft.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

using Form3EndToEnd = Form3Folder;

// Calculated tables typed in the editor the hub opens, printed, and summed into
// met_dosf as the hub closes.
TEST_F(Form3EndToEnd, TypedTablesArePrintedAndSummarised)
{
    EdtBrftForm hub(state, dbf(), *reports, form3Forms(*reports));
    hub.show();
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    bool edited = false;
    testing_support::whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<D31Form*>(modal);
        ASSERT_NE(form, nullptr);
        QAbstractItemModel* counts = form->grid(1)->model();
        counts->setData(counts->index(0, 2), 200.0, Qt::EditRole);  // pp0111
        counts->setData(counts->index(11, 7), 50.0, Qt::EditRole);  // pp124
        counts->setData(counts->index(0, 10), 120.0, Qt::EditRole); // pp018
        form->pages()->setCurrentIndex(1);
        QAbstractItemModel* doses = form->grid(2)->model();
        doses->setData(doses->index(0, 2), 0.1, Qt::EditRole);  // dd0111
        doses->setData(doses->index(11, 7), 0.5, Qt::EditRole); // dd124
        child<QPushButton>(form, s("exit"))->click();
        edited = true;
    });
    hub.calculated();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(hub.isVisible());
    hub.print();
    EXPECT_EQ(prompts.messages().value(1).value(1), QStringLiteral("- по рассчетным дозам"));
    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Таблица 1000"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Таблица 2000")));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    child<QPushButton>(&hub, s("exit"))->click();

    const QVariantMap doses = record(s("dos3_2"), s("1"));
    EXPECT_DOUBLE_EQ(doses.value(s("dd197")).toDouble(), 1000 * 0.6 / 250);
    const QVariantMap summary = record(s("met_dosf"));
    EXPECT_EQ(summary.value(s("fpr_1")).toDouble(), 200);
    EXPECT_EQ(summary.value(s("fpr_4")).toDouble(), 50);
    EXPECT_EQ(summary.value(s("fsd_4")).toDouble(), 10);
    EXPECT_EQ(summary.value(s("fsd_1")).toDouble(), 0.5);
    EXPECT_EQ(summary.value(s("sum_pr")).toDouble(), 250);
    EXPECT_DOUBLE_EQ(summary.value(s("sum_dos")).toDouble(), 0.6);
}

} // namespace
} // namespace territorial::test
