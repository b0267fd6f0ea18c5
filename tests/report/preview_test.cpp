#include "report/preview.h"

#include "report/report_document.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Preview, ShowsEveryPageWithPrintAndPdf)
{
    QString html;
    for (int i = 0; i < 200; ++i)
        html += QStringLiteral("<p>Строка %1</p>").arg(i);
    const report::ReportDocument report(html, report::PageSetup{});
    ASSERT_GT(report.pageCount(), 1);

    bool seen = false;
    QTimer::singleShot(0, [&]() {
        QPrintPreviewDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(top); d && d->isVisible())
                dialog = d;
        if (dialog) {
            seen = QApplication::activeModalWidget() == dialog;
            auto* widget = dialog->findChild<QPrintPreviewWidget*>();
            EXPECT_NE(widget, nullptr);
            if (widget) {
                widget->updatePreview();
                EXPECT_EQ(widget->pageCount(), report.pageCount());
            }
            EXPECT_NE(dialog->findChild<QAction*>(QStringLiteral("savePdf")), nullptr);
            dialog->reject();
        }
    });
    report::showPreview(report, QStringLiteral("dbf\\t.sab"));
    EXPECT_TRUE(seen);
}

} // namespace
