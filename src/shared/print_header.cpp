#include "shared/print_header.h"

#include "shared/catalogue.h"

#include "dbf/table.h"

namespace shared {

PrintHeader::PrintHeader(QString dbfFolder)
    : dbfFolder_(std::move(dbfFolder))
{
}

bool PrintHeader::fill(Way way, const dbf::Table& card, const QString& year, const Card& what,
                       const QVariantMap& extra) const
{
    dbf::Table header = dbf::Table::open(Catalogue::tableFile(dbfFolder_, tableName()));
    switch (way) {
    case Way::Fresh:
        header.zap();
        header.appendBlank();
        break;
    case Way::Overwrite:
        if (!header.first())
            header.appendBlank();
        break;
    case Way::OverwriteOnly:
        if (!header.first())
            return false;
        break;
    }
    for (const dbf::Field& field : header.fields()) {
        const int from = card.fieldIndex(field.name);
        if (from < 0 || field.name.compare(u"year", Qt::CaseInsensitive) == 0)
            continue;
        if (field.type == 'M' && !what.texts)
            continue;
        if (!what.fields.isEmpty() && !what.fields.contains(field.name, Qt::CaseInsensitive))
            continue;
        header.setValue(field.name, card.value(from));
    }
    header.setValue(u"year", year);
    if (what.nameLine)
        header.setValue(u"name", nameLine(card));
    if (what.addressLine)
        header.setValue(u"adres", addressLine(card));
    for (auto it = extra.begin(); it != extra.end(); ++it)
        header.setValue(it.key(), it.value());
    return true;
}

QString PrintHeader::nameLine(const dbf::Table& card)
{
    QString line = card.text(u"name").trimmed();
    const QString shortName = card.text(u"s_name").trimmed();
    if (!shortName.isEmpty())
        line += QStringLiteral(" (") + shortName + u')';
    return line;
}

QString PrintHeader::addressLine(const dbf::Table& card)
{
    QString line;
    for (const char16_t* part : {u"index", u"region", u"district", u"city", u"street"}) {
        const QString value = card.text(QStringView(part)).trimmed();
        if (!value.isEmpty())
            line += value + QStringLiteral(", ");
    }
    return line + card.text(u"house").trimmed();
}

} // namespace shared
