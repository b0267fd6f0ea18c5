/*
 * Shows a laid-out report in Qt's print preview dialog and adds a PDF export to it. The dialog
 * asks for pages through a signal, whose handler paints the report onto the printer it is given;
 * the export writes a file from the same document. Both handlers show report errors in a message
 * box.
 */
#include "report/preview.h"

#include "report/error.h"
#include "report/report_document.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTextDocument>
#include <QTimer>
#include <QPrinter>
#include <QToolBar>

namespace report {

void showPreview(const ReportDocument& report, const QString& title, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog is built so that the preview starts with the report's paper and
    // orientation.
    report.setUpDevice(printer);
    printer.setDocName(title);

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("pechlibPreview"));
    // Captioned with the report's own title (the template's <title>), its path only without one.
    const QString caption = report.document().metaInformation(QTextDocument::DocumentTitle).trimmed();
    dialog.setWindowTitle(caption.isEmpty() ? QStringLiteral("Просмотр отчета %1").arg(title) : caption);
    // Opens fitting the page's width.
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>())
        QTimer::singleShot(0, pages, &QPrintPreviewWidget::fitToWidth);
    // Errors are caught inside the handler because Qt does not support exceptions passing through
    // signal delivery.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &dialog](QPrinter* target) {
        try {
            report.print(*target);
        } catch (const Error& e) {
            QMessageBox::warning(&dialog, dialog.windowTitle(), e.message());
        }
    });

    auto* savePdf = new QAction(QStringLiteral("Сохранить в PDF..."), &dialog);
    savePdf->setObjectName(QStringLiteral("savePdf"));
    QObject::connect(savePdf, &QAction::triggered, &dialog, [&report, &dialog, title]() {
        QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Сохранить отчет в PDF"),
                                                    QFileInfo(title).completeBaseName() + QStringLiteral(".pdf"),
                                                    QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty())
            return;
        // "list" becomes "list.pdf"; a name with any suffix is left alone.
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".pdf");
        try {
            report.writePdf(file);
        } catch (const Error& e) {
            QMessageBox::warning(&dialog, dialog.windowTitle(), e.message());
        }
    });
    if (auto* toolbar = dialog.findChild<QToolBar*>())
        toolbar->addAction(savePdf);
    else
        dialog.addAction(savePdf);

    // Blocks until the dialog closes, which keeps the report and dialog that the handlers hold by
    // reference alive.
    dialog.exec();
}

} // namespace report
