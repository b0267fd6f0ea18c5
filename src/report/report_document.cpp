/*
 * Lays HTML out into pages once, in units of 1/1200 inch, and paints those pages on printers, PDF
 * files and a text recorder. The constructor splits the paper into body and footer and fixes the
 * line breaks by measuring on an in-memory PDF device. Printing and PDF writing share one loop
 * that scales the painter from layout units to the device, then paints page by page.
 */
#include "report/report_document.h"

#include "report/error.h"
#include "report/text_recorder.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace report {

namespace {

constexpr double dotsPerMm = ReportDocument::layoutDpi / 25.4;
constexpr double footerMm = 8;
constexpr double footerPt = 8;

// 8 points give 8 * 1200 / 72 + 0.5, cut to 133 pixels.
QFont reportFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels of the layout resolution, so that a scaled painter keeps the size on any device.
    font.setPixelSize(int(points * ReportDocument::layoutDpi / 72.0 + 0.5));
    return font;
}

} // namespace

ReportDocument::ReportDocument(const QString& html, const PageSetup& page)
    : page_(page)
{
    const QSizeF paper = page.paperMm() * dotsPerMm;
    const QMarginsF m = page.marginsMm * dotsPerMm;
    // The footer band is taken off even for a one-page report, as the page count is not known
    // before the layout. A4 with 15 mm margins leaves a body of 180 by 259 mm.
    const double footer = footerMm * dotsPerMm;
    body_ = QRectF(m.left(), m.top(), paper.width() - m.left() - m.right(),
                   paper.height() - m.top() - m.bottom() - footer);
    footer_ = QRectF(m.left(), body_.bottom(), body_.width(), footer);

    // Text is measured on a PDF device of the layout resolution, never on the screen:
    // the pages come out the same on every device.
    layoutDevice_ = std::make_unique<QPdfWriter>(&layoutBuffer_);
    layoutDevice_->setResolution(layoutDpi);
    setUpDevice(*layoutDevice_);

    doc_ = std::make_unique<QTextDocument>();
    // Set before the HTML so that the layout measures at 1200 dpi.
    doc_->documentLayout()->setPaintDevice(layoutDevice_.get());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    doc_->setDefaultFont(font);
    doc_->setDocumentMargin(0);
    doc_->setPageSize(body_.size());
    doc_->setHtml(html);
    doc_->pageCount(); // lays the whole document out now, once
}

ReportDocument::~ReportDocument() = default;

int ReportDocument::pageCount() const
{
    return doc_->pageCount();
}

QString ReportDocument::pageNumberText(int page, int count)
{
    return QStringLiteral("Стр. %1 из %2").arg(page).arg(count);
}

void ReportDocument::paintPage(QPainter& painter, int index) const
{
    painter.save();
    painter.translate(body_.topLeft());
    // Clipped while the origin is still at the body's corner; after the next shift the same
    // rectangle would mark the document's first page.
    painter.setClipRect(QRectF(QPointF(0, 0), body_.size()), Qt::IntersectClip);
    // The document is one tall strip of pages: index 2 moves it up by two body heights.
    painter.translate(0, -index * body_.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, index * body_.height()), body_.size());
    context.palette.setColor(QPalette::Text, Qt::black);
    doc_->documentLayout()->draw(&painter, context);
    // Back to paper coordinates, in which footer_ is given.
    painter.restore();

    const int count = pageCount();
    if (count > 1) {
        painter.save();
        painter.setFont(reportFont(footerPt));
        painter.setPen(Qt::black);
        painter.drawText(footer_, Qt::AlignHCenter | Qt::AlignBottom, pageNumberText(index + 1, count));
        painter.restore();
    }
}

void ReportDocument::setUpDevice(QPagedPaintDevice& device) const
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true); // the report keeps its own margins
    device.setPageSize(QPageSize(page_.size));
    device.setPageOrientation(page_.orientation);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void ReportDocument::paintAll(QPainter& painter, QPagedPaintDevice& device) const
{
    int from = 1;
    int to = pageCount();
    // fromPage() is 0 when no range was chosen. A range of 2 to 9 on a four-page report prints 2
    // to 4.
    if (auto* printer = dynamic_cast<QPrinter*>(&device); printer && printer->fromPage() > 0) {
        from = std::max(from, printer->fromPage());
        to = std::min(to, printer->toPage() > 0 ? printer->toPage() : to);
    }
    // A 600 dpi printer scales by 0.5.
    const double sx = device.logicalDpiX() / double(layoutDpi);
    const double sy = device.logicalDpiY() / double(layoutDpi);
    for (int page = from; page <= to; ++page) {
        // Starting the painter has already opened the first page.
        if (page > from)
            device.newPage();
        painter.save();
        painter.scale(sx, sy);
        paintPage(painter, page - 1);
        painter.restore();
    }
}

void ReportDocument::print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Не удалось начать печать"));
    paintAll(painter, printer);
    painter.end();
}

void ReportDocument::writePdf(const QString& file) const
{
    QPdfWriter writer(file);
    writer.setResolution(layoutDpi);
    writer.setCreator(QStringLiteral("pechlib"));
    setUpDevice(writer);
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Не удалось записать файл %1").arg(file));
    paintAll(painter, writer);
    if (!painter.end())
        throw Error(QStringLiteral("Не удалось записать файл %1").arg(file));
}

QStringList ReportDocument::pageTexts() const
{
    QStringList pages;
    const QSizeF paper = page_.paperMm() * dotsPerMm;
    for (int i = 0; i < pageCount(); ++i) {
        // The recorder has the layout's own resolution, so no scaling is needed.
        TextRecorder recorder(paper, layoutDpi);
        QPainter painter(&recorder);
        paintPage(painter, i);
        painter.end();
        pages.append(recorder.text());
    }
    return pages;
}

} // namespace report
