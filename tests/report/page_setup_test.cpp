#include "report/page_setup.h"

#include <QSizeF>

#include "report/error.h"

#include <gtest/gtest.h>

using report::PageSetup;

namespace {

struct Case {
    const char16_t* head;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    QMarginsF margins; // left, top, right, bottom
};

TEST(PageSetup, FromTheHead)
{
    const Case cases[] = {
        {u"<html><head></head>", QPageSize::A4, QPageLayout::Portrait, {15, 15, 15, 15}},
        {u"<meta name=\"page\" content=\"A4 landscape 10 20 30 40\">", QPageSize::A4, QPageLayout::Landscape, {40, 10, 20, 30}},
        {u"<META content='a3 5' NAME='page'/>", QPageSize::A3, QPageLayout::Portrait, {5, 5, 5, 5}},
        {u"<meta name=\"page\" content=\"landscape\">", QPageSize::A4, QPageLayout::Landscape, {15, 15, 15, 15}},
        {u"<meta name=\"other\" content=\"A5\"><meta name=\"page\" content=\"A5 portrait 7.5 7.5 7.5 7.5\">",
         QPageSize::A5, QPageLayout::Portrait, {7.5, 7.5, 7.5, 7.5}},
    };
    for (const Case& c : cases) {
        const PageSetup setup = PageSetup::fromHtml(QString::fromUtf16(c.head));
        EXPECT_EQ(setup.size, c.size) << QString::fromUtf16(c.head).toStdString();
        EXPECT_EQ(setup.orientation, c.orientation) << QString::fromUtf16(c.head).toStdString();
        EXPECT_EQ(setup.marginsMm, c.margins) << QString::fromUtf16(c.head).toStdString();
    }
    EXPECT_EQ(PageSetup::fromHtml(QStringLiteral("<meta name=\"page\" content=\"A4 landscape\">")).paperMm().toSize(),
              QSize(297, 210));
}

TEST(PageSetup, RefusesWhatItCannotRead)
{
    for (const char16_t* content : {u"B7", u"A4 10 10", u"A4 sideways", u"A4 10 landscape", u"A4 -1",
                                    u"A4 portrait landscape", u"A4 100 100 100 100"}) {
        const QString head = QStringLiteral("<meta name=\"page\" content=\"%1\">").arg(QString::fromUtf16(content));
        EXPECT_THROW(PageSetup::fromHtml(head), report::Error) << QString::fromUtf16(content).toStdString();
    }
}

} // namespace
