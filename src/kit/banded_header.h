#pragma once

#include <QHash>
#include <QHeaderView>
#include <QSet>

namespace kit {

// A grid header of several levels: bands span neighbouring columns above their
// own captions (Qt's header has one level). A column's caption takes the levels
// below the lowest band over it, all of them when no band covers it.
class BandedHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        int level; // 0: the top
        int first; // column
        int count;
        QString caption;
    };

    BandedHeader(int levels, QList<Band> bands, QWidget* parent = nullptr);

    // The caption of the band or column under a header point (tests, tool tips).
    QString captionAt(int level, int column) const;
    void setColumnToolTip(int column, const QString& text) { toolTips_.insert(column, text); }
    QString columnToolTip(int column) const { return toolTips_.value(column); }
    // A column whose own caption is shown disabled (its cells take no entry).
    void setColumnDisabled(int column) { disabled_.insert(column); }
    bool columnDisabled(int column) const { return disabled_.contains(column); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

private:
    int ownLevel(int column) const;
    int levelHeight() const;
    void paintCell(QPainter* painter, const QRect& cell, const QRect& clip, const QString& text,
                   bool disabled = false) const;

    int levels_;
    QList<Band> bands_;
    QHash<int, QString> toolTips_;
    QSet<int> disabled_;
};

} // namespace kit
