#include "report/report_document.h"

#include "report/error.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextTable>

#include "pdf_text.h"

#include <gtest/gtest.h>

using report::PageSetup;
using report::ReportDocument;

namespace {

// A list of `rows` numbered people under a two-line table header.
QString staffList(int rows)
{
    QString html = QStringLiteral("<h3>Список персонала</h3><table border=\"1\" cellspacing=\"0\">"
                                  "<thead><tr><th>№</th><th>Фамилия</th></tr>"
                                  "<tr><th>1</th><th>2</th></tr></thead><tbody>");
    for (int i = 1; i <= rows; ++i)
        html += QStringLiteral("<tr><td>%1</td><td>Сотрудник%1</td></tr>").arg(i);
    return html + QStringLiteral("</tbody></table><p>Конец списка</p>");
}

PageSetup a4(QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    PageSetup page;
    page.orientation = orientation;
    return page;
}

TEST(ReportDocument, OnePageHasNoPageNumber)
{
    const ReportDocument report(staffList(3), a4());
    ASSERT_EQ(report.pageCount(), 1);
    const QString text = report.pageTexts().at(0);
    EXPECT_TRUE(text.contains(u"Сотрудник3")) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Стр.")) << text.toStdString();
}

TEST(ReportDocument, LongTableRunsOverPagesWithHeaderAndNumberOnEach)
{
    const ReportDocument report(staffList(150), a4());
    const int pages = report.pageCount();
    ASSERT_GT(pages, 2);
    const QStringList texts = report.pageTexts();
    ASSERT_EQ(texts.size(), pages);
    int seen = 0;
    for (int i = 0; i < pages; ++i) {
        const QString& text = texts[i];
        EXPECT_TRUE(text.contains(u"№ Фамилия")) << "page " << i + 1 << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(ReportDocument::pageNumberText(i + 1, pages))) << "page " << i + 1;
        // Every row is painted on exactly one page, in order.
        for (int row = seen + 1; text.contains(QStringLiteral("Сотрудник%1\n").arg(row))
                                 || text.endsWith(QStringLiteral("Сотрудник%1").arg(row)); ++row)
            seen = row;
    }
    EXPECT_EQ(seen, 150);
    EXPECT_EQ(texts.join(u'\n').count(u"Сотрудник150"), 1);
    EXPECT_TRUE(texts.last().contains(u"Конец списка"));
    EXPECT_FALSE(texts.first().contains(u"Конец списка"));
}

TEST(ReportDocument, HeaderRowsOfTheTemplateRepeat)
{
    const ReportDocument report(staffList(2), a4());
    const auto* table = qobject_cast<QTextTable*>(report.document().rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().headerRowCount(), 2);
}

TEST(ReportDocument, PaperFollowsThePageSetting)
{
    const ReportDocument portrait(staffList(150), a4());
    const ReportDocument landscape(staffList(150), a4(QPageLayout::Landscape));
    EXPECT_GT(landscape.pageCount(), portrait.pageCount());
    PageSetup wide = a4();
    wide.marginsMm = QMarginsF(10, 60, 10, 60);
    EXPECT_GT(ReportDocument(staffList(150), wide).pageCount(), portrait.pageCount());
}

// pdftotext gives the Cyrillic back as text, page numbers included.
TEST(ReportDocument, PdfCarriesTheTextOfEveryPage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.pdf"));
    const ReportDocument report(staffList(150), a4());
    report.writePdf(file);
    const QString text = pdfText(file, true);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), report.pageCount());
    for (int i = 0; i < report.pageCount(); ++i) {
        EXPECT_TRUE(pages[i].contains(u"Фамилия")) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains(ReportDocument::pageNumberText(i + 1, report.pageCount()))) << "page " << i + 1;
    }
    EXPECT_TRUE(pages.first().contains(u"Список персонала"));
    EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("Сотрудник1\\s"))));
}

// The printer path: another resolution than the layout's, and the page range asked for.
TEST(ReportDocument, PrinterGetsThePagesAskedFor)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    const ReportDocument report(staffList(150), a4());
    ASSERT_GE(report.pageCount(), 3);
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(300);
    report.setUpDevice(printer);
    printer.setFromTo(2, 3);
    report.print(printer);
    const QString text = pdfText(file, true);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(ReportDocument::pageNumberText(2, report.pageCount())));
    EXPECT_TRUE(pages[1].contains(ReportDocument::pageNumberText(3, report.pageCount())));
    EXPECT_EQ(pages[0].simplified(), report.pageTexts().at(1).simplified());
}

TEST(ReportDocument, UnwritablePdfIsAnError)
{
    const ReportDocument report(staffList(1), a4());
    EXPECT_THROW(report.writePdf(QStringLiteral("/nonexistent/dir/x.pdf")), report::Error);
}

} // namespace
