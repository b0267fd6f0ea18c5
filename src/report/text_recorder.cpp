/*
 * Catches the text a QPainter draws and turns it back into plain lines. Painting reaches the
 * nested engine through paintEngine(); drawTextItem stores each non-blank item that passes the
 * clip test with its device position, and text() later sorts a copy and joins it. Shapes and
 * images are dropped. Items pile up over successive painters on one recorder, since begin() does
 * not clear them.
 */
#include "report/text_recorder.h"

#include <QList>
#include <QPainter>
#include <QTextItem>

#include <algorithm>
#include <cmath>

namespace report {

class TextRecorder::Engine : public QPaintEngine {
public:
    struct Item {
        qreal y;
        qreal x;
        QString text;
    };

    // With every feature claimed, QPainter does not emulate transforms itself, so drawTextItem has
    // to map the point.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        const QPointF at = painter()->transform().map(point);
        // Text clipped away (a row that belongs to another page) is not on this page.
        if (painter()->hasClipping()) {
            // clipBoundingRect() is in logical coordinates, as `point` is, so the unmapped point
            // is tested here and not `at`.
            const QRectF box = painter()->clipBoundingRect();
            if (!box.contains(point))
                return;
        }
        items.append({at.y(), at.x(), text});
    }

    QList<Item> items;
};

TextRecorder::TextRecorder(QSizeF size, int dpi)
    : size_(size), dpi_(dpi), engine_(std::make_unique<Engine>())
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const
{
    return engine_.get();
}

QString TextRecorder::text() const
{
    QList<Engine::Item> items = engine_->items;
    // Items at 9.6 and 10.4 both round to 10 and form one line, ordered by x; the stable sort
    // keeps the painting order where x is equal too.
    std::stable_sort(items.begin(), items.end(), [](const Engine::Item& a, const Engine::Item& b) {
        if (std::lround(a.y) != std::lround(b.y))
            return a.y < b.y;
        return a.x < b.x;
    });
    QString out;
    long line = 0;
    bool first = true;
    for (const auto& item : items) {
        const long y = std::lround(item.y);
        // `line` has no meaning before the first item: without `first`, an item at height 0 would
        // put a blank at the start.
        if (!first)
            out += y == line ? u' ' : u'\n';
        out += item.text;
        line = y;
        first = false;
    }
    return out;
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return int(size_.width());
    case PdmHeight: return int(size_.height());
    // Pixels over dpi are inches; the result is cut, not rounded: 595 at 72 dpi gives 209.
    case PdmWidthMM: return int(size_.width() * 25.4 / dpi_);
    case PdmHeightMM: return int(size_.height() * 25.4 / dpi_);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

} // namespace report
