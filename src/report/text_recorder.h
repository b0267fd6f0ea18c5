#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSizeF>
#include <QString>

#include <memory>

namespace report {

// A paint device that keeps the text painted on it, line by line from the top: what a
// page shows, for checks without a printer or a PDF reader.
class TextRecorder : public QPaintDevice {
public:
    TextRecorder(QSizeF size, int dpi);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;
    // Lines from the top; the items of one line joined by a blank, from the left.
    QString text() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSizeF size_;
    int dpi_;
    std::unique_ptr<Engine> engine_;
};

} // namespace report
