#pragma once

#include "report/page_setup.h"
#include "report/table_data.h"

#include <QString>

namespace report {

// A report template: an HTML page (Qt's rich-text subset) with mustache tags over the
// print tables. README.md beside this file describes the tags.
class Template {
public:
    // Reads a template file (UTF-8). `shownName` is how messages name it, e.g. the path
    // as the program wrote it. Throws report::Error when it is missing or unreadable.
    static Template load(const QString& file, const QString& shownName);
    static Template fromText(const QString& html, const QString& shownName);

    const QString& name() const { return name_; }
    const PageSetup& page() const { return page_; }
    const QString& source() const { return html_; }

    // The page with its tags filled from the tables. Every tag is checked against the
    // tables before anything is rendered; a missing table or field, or a tag of a kind
    // the format does not have, throws report::Error naming the template and the tag.
    QString render(const TableLoader& tables) const;

private:
    QString name_;
    QString html_;
    PageSetup page_;
};

} // namespace report
