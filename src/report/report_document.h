#pragma once

#include "report/page_setup.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

// A filled template laid out into pages once. One paint routine draws a page on any
// device (preview, printer, PDF), with the page number at the foot when the report runs
// over more than one page; a table's header rows (<thead>) repeat on every page.
class ReportDocument {
public:
    // Layout units: dots of this resolution, on the paper's top left corner.
    static constexpr int layoutDpi = 1200;

    ReportDocument(const QString& html, const PageSetup& page);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    int pageCount() const;
    const PageSetup& page() const { return page_; }
    const QTextDocument& document() const { return *doc_; }

    // Paints page `index` (0-based) with the painter's origin on the paper's corner in
    // layout units; the caller scales the painter to its device.
    void paintPage(QPainter& painter, int index) const;
    // Every page on a printer (or the preview's printer), one sheet a page.
    void print(QPrinter& printer) const;
    // Writes the report to a PDF file; throws report::Error when the file cannot be written.
    void writePdf(const QString& file) const;
    // Sets the paper, orientation and a full-page layout of a device to this report's.
    void setUpDevice(QPagedPaintDevice& device) const;

    // The text each page paints, line by line from the top (items of one line joined by
    // a blank): what reaches the paper, repeated header rows and page numbers included.
    QStringList pageTexts() const;

    static QString pageNumberText(int page, int count);

private:
    void paintAll(QPainter& painter, QPagedPaintDevice& device) const;

    PageSetup page_;
    QBuffer layoutBuffer_;
    std::unique_ptr<QPdfWriter> layoutDevice_;
    std::unique_ptr<QTextDocument> doc_;
    QRectF body_;       // the text area of a page, layout units
    QRectF footer_;     // where the page number goes
};

} // namespace report
