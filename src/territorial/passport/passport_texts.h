#pragma once

#include <QString>
#include <QStringView>

namespace territorial {

// The text sections 4, 6, 7 and 8 of a passport: their fields, titles and the
// texts that stand in for an empty section. The editor and the passport print
// both read them here.

// "p_4" for "4"...; empty for a code that is no text section.
QString textSectionField(QStringView section);
QString textSectionTitle(QStringView section);
// The text shown while section 4, 6 or 7 is empty; section 8 is generated instead
// (generatedConclusion), so it has none here.
QString textSectionDefault(QStringView section);

// A text of nothing but blanks and line breaks counts as no text.
bool isBlankText(QStringView text);

} // namespace territorial
