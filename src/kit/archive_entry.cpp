#include "kit/archive_entry.h"

#include <QStringList>

namespace kit {

bool ArchiveEntry::special() const
{
    // The Unix mode, when the archive has one, is the word like "-rw-r--r--".
    for (const QString& word : attributes.split(u' ', Qt::SkipEmptyParts)) {
        if (word.size() == 10 && (word.at(1) == u'r' || word.at(1) == u'-'))
            return word.at(0) != u'-' && word.at(0) != u'd';
    }
    // Windows attributes as 7-Zip spells them: L a reparse point (a link), d a device.
    const QString first = attributes.section(u' ', 0, 0);
    return first.contains(u'L') || first.contains(u'd');
}

} // namespace kit
