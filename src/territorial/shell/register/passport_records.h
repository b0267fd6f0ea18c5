#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace territorial {

// What a new passport takes over from `serv_c`, without surrounding blanks.
struct OfficeConstants {
    QString region;
    QString district;
    QString city;
    QString postDoc;
    QString nameDoc;
    QString phonePrefix; // "(" + telephone code without blanks + ")-"

    static OfficeConstants read(const QString& dbfDir);
};

// The kind stored in `common.type` and the head's post for a type letter.
QString organisationKind(QStringView type);
QString headPost(QStringView type);

// The register row of a passport in `all_org2`, not archived, entered on `idate`.
QVariantMap registerRow(const QString& year, const QString& cod, const QString& shortName, const QDate& idate);

// Makes the card row in `common` and the register row in `all_org2` of a new
// passport and returns its code; nothing is written and nothing is returned
// when the year and type letter have no serial number left.
std::optional<QString> createPassportRecords(const QString& dbfDir, const QString& year, QStringView type,
                                             const QString& shortName, const QString& installation,
                                             const QDate& idate);

// The lines shown when a year and type letter have no serial number left.
QStringList serialsExhaustedLines(const QString& year);

} // namespace territorial
