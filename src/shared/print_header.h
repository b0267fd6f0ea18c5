#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace dbf {
class Table;
}

namespace shared {

// The print header dos3_0p: the one row a print fills with the passport's card
// before the report library reads it. A field a print does not set keeps what
// the previous print left there, another passport's too: each template reads
// only what its own print writes.
class PrintHeader {
public:
    // How a print fills the header.
    enum class Way {
        Fresh,         // empty the table, append one row, fill it
        Overwrite,     // the first row, appending one when the table is empty
        OverwriteOnly, // the first row; an empty table is left empty
    };

    // What of the card goes in.
    struct Card {
        bool texts = false;    // the text sections p_4, p_6, p_7, p_8 too
        QStringList fields;    // only these fields of the card; empty: every field shared by name
        bool nameLine = false; // name as "full name (short name)"
        bool addressLine = false; // adres from the address fields
    };

    // The header of a dbf folder.
    explicit PrintHeader(QString dbfFolder);

    // Copies the current row of `card` (a table with common's fields) into the
    // header, year from `year`, then the fields of `extra` (ind_a, zakl...).
    // False when the way does not append and the table had no row: nothing written.
    bool fill(Way way, const dbf::Table& card, const QString& year, const Card& what,
              const QVariantMap& extra = {}) const;

    static QString tableName() { return QStringLiteral("dos3_0p"); }

    // "full name (short name)", or the full name alone when there is no short name.
    static QString nameLine(const dbf::Table& card);
    // index, region, district, city, street, each followed by ", " when given, then house.
    static QString addressLine(const dbf::Table& card);

private:
    QString dbfFolder_;
};

} // namespace shared
