/*
 * Turns the page meta tag of an HTML template into paper size, orientation and margins. Tags are
 * found with regular expressions, the content is read word by word, and the margins are then
 * checked against the turned paper size. Anything unexpected throws one and the same message
 * quoting the content; a template without the tag keeps the defaults.
 */
#include "report/page_setup.h"

#include "report/error.h"

#include <QRegularExpression>
#include <QSizeF>

namespace report {

namespace {

// Returns a null string when the attribute is missing. Group 2 holds a double-quoted value and
// group 3 a single-quoted one; the group that took no part is null, which picks the other.
QString attribute(const QString& tag, QStringView name)
{
    static const QRegularExpression re(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    for (auto it = re.globalMatch(tag); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedView(1).compare(name, Qt::CaseInsensitive) == 0)
            return m.captured(2).isNull() ? m.captured(3) : m.captured(2);
    }
    return {};
}

struct PaperName {
    QStringView name;
    QPageSize::PageSizeId id;
};

constexpr PaperName papers[] = {
    {u"A3", QPageSize::A3},
    {u"A4", QPageSize::A4},
    {u"A5", QPageSize::A5},
    {u"Letter", QPageSize::Letter},
    {u"Legal", QPageSize::Legal},
};

} // namespace

PageSetup PageSetup::fromHtml(const QString& html)
{
    PageSetup setup;
    static const QRegularExpression metaTag(QStringLiteral(R"(<meta\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString content;
    bool found = false;
    for (auto it = metaTag.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        if (attribute(tag, u"name").compare(u"page", Qt::CaseInsensitive) == 0) {
            content = attribute(tag, u"content");
            found = true;
            break;
        }
    }
    if (!found)
        return setup;

    const QStringList words = content.simplified().split(u' ', Qt::SkipEmptyParts);
    const auto bad = [&content]() {
        return Error(QStringLiteral("неверная настройка страницы \"%1\" (ожидается, например, "
                                    "\"A4 landscape 10 10 10 10\")").arg(content));
    };
    QList<double> margins;
    bool haveSize = false;
    bool haveOrientation = false;
    for (const QString& word : words) {
        bool isNumber = false;
        const double mm = word.toDouble(&isNumber);
        if (isNumber) {
            if (mm < 0 || mm > 100)
                throw bad();
            margins.append(mm);
            continue;
        }
        // "A4 10 landscape" stops here at the last word.
        if (!margins.isEmpty())
            throw bad(); // the margins come last
        if (word.compare(u"portrait", Qt::CaseInsensitive) == 0 && !haveOrientation) {
            setup.orientation = QPageLayout::Portrait;
            haveOrientation = true;
            continue;
        }
        if (word.compare(u"landscape", Qt::CaseInsensitive) == 0 && !haveOrientation) {
            setup.orientation = QPageLayout::Landscape;
            haveOrientation = true;
            continue;
        }
        // A second size or orientation is no longer recognised by the tests above or below, so "A4
        // A5" ends in the error too.
        bool known = false;
        for (const auto& paper : papers) {
            if (!haveSize && QStringView(word).compare(paper.name, Qt::CaseInsensitive) == 0) {
                setup.size = paper.id;
                haveSize = known = true;
                break;
            }
        }
        if (!known)
            throw bad();
    }
    // "10 20 30 40" gives top 10, right 20, bottom 30, left 40; QMarginsF wants left first, hence
    // index 3 in front. Two, three or more than four numbers are refused, none keeps 15 mm.
    if (margins.size() == 1)
        setup.marginsMm = QMarginsF(margins[0], margins[0], margins[0], margins[0]);
    else if (margins.size() == 4)
        setup.marginsMm = QMarginsF(margins[3], margins[0], margins[1], margins[2]);
    else if (!margins.isEmpty())
        throw bad();

    // Needs the final size and orientation. On A4 portrait, 210 mm wide, side margins must total
    // less than 105 mm: 60 and 60 are refused.
    const QSizeF paper = setup.paperMm();
    if (setup.marginsMm.left() + setup.marginsMm.right() >= paper.width() / 2
        || setup.marginsMm.top() + setup.marginsMm.bottom() >= paper.height() / 2)
        throw bad();
    return setup;
}

QSizeF PageSetup::paperMm() const
{
    const QSizeF portrait = QPageSize(size).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

} // namespace report
