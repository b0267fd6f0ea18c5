#pragma once

#include <QString>

class QWidget;

namespace report {

class ReportDocument;

// The print preview of a report, modal, with printing and a save to PDF; returns when
// it is closed.
void showPreview(const ReportDocument& report, const QString& title, QWidget* parent = nullptr);

} // namespace report
