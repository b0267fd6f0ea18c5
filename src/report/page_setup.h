#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace report {

// Paper of a report, taken from the template's <meta name="page" content="...">:
// paper size, orientation and margins in millimetres (top right bottom left, as in
// CSS; one number sets all four). Without the tag: A4 portrait, 15 mm all round.
struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{15, 15, 15, 15}; // left, top, right, bottom as QMarginsF holds them

    // Throws report::Error saying what is wrong with the tag.
    static PageSetup fromHtml(const QString& html);
    // The paper in millimetres, turned for landscape.
    QSizeF paperMm() const;

    bool operator==(const PageSetup&) const = default;
};

} // namespace report
