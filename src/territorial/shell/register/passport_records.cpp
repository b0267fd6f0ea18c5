#include "territorial/shell/register/passport_records.h"

#include "dbf/table.h"
#include "shared/appended_tables.h"
#include "territorial/shell/catalogue.h"
#include "shared/passport_code.h"

namespace territorial {

namespace {

QString withoutBlanks(QString text)
{
    text.remove(u' ');
    return text;
}

} // namespace

OfficeConstants OfficeConstants::read(const QString& dbfDir)
{
    dbf::Table servC = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, u"serv_c"));
    OfficeConstants c;
    c.phonePrefix = QStringLiteral("()-");
    if (!servC.first())
        return c;
    c.region = servC.text(u"region").trimmed();
    c.district = servC.text(u"district").trimmed();
    c.city = servC.text(u"city").trimmed();
    c.postDoc = servC.text(u"post_doc").trimmed();
    c.nameDoc = servC.text(u"name_doc").trimmed();
    c.phonePrefix = u'(' + withoutBlanks(servC.text(u"cod_phone")) + QStringLiteral(")-");
    return c;
}

QString organisationKind(QStringView type)
{
    return type == u"m" ? QStringLiteral("медучреждения") : QStringLiteral("промышленные");
}

QString headPost(QStringView type)
{
    return type == u"m" ? QStringLiteral("Главный врач") : QStringLiteral("Директор");
}

QVariantMap registerRow(const QString& year, const QString& cod, const QString& shortName, const QDate& idate)
{
    return {
        {QStringLiteral("year"), year},
        {QStringLiteral("cod"), cod},
        {QStringLiteral("s_name"), shortName},
        {QStringLiteral("arch"), false},
        {QStringLiteral("date_in"), idate},
    };
}

std::optional<QString> createPassportRecords(const QString& dbfDir, const QString& year, QStringView type,
                                             const QString& shortName, const QString& installation,
                                             const QDate& idate)
{
    const OfficeConstants office = OfficeConstants::read(dbfDir);
    const shared::Catalogue catalogue = catalogueOf(dbfDir);

    std::optional<QString> code;
    {
        dbf::Table common = catalogue.openTable(u"common");
        code = shared::nextPassportCode(common, year, type, installation);
    }
    if (!code)
        return std::nullopt;

    // Both rows or neither, across a failure or a kill.
    shared::AppendedTables tables(shared::AppendedTables::folderOf(dbfDir), u"dbf",
                                  QStringLiteral("Ввод новой организации (предприятия)"));
    tables.table(QStringLiteral("common"));
    tables.table(QStringLiteral("all_org2"));
    tables.run([&] {
        dbf::Table common = catalogue.openTable(u"common");
        common.append({
            {QStringLiteral("year"), year},
            {QStringLiteral("cod"), *code},
            {QStringLiteral("s_name"), shortName},
            {QStringLiteral("region"), office.region},
            {QStringLiteral("district"), office.district},
            {QStringLiteral("city"), office.city},
            {QStringLiteral("phone"), office.phonePrefix},
            {QStringLiteral("fax"), office.phonePrefix},
            {QStringLiteral("post_doc"), office.postDoc},
            {QStringLiteral("name_doc"), office.nameDoc},
            {QStringLiteral("type"), organisationKind(type)},
            {QStringLiteral("post_ch"), headPost(type)},
        });
        common.close();

        dbf::Table all = catalogue.openTable(u"all_org2");
        all.append(registerRow(year, *code, shortName, idate));
        all.close();
    });
    return code;
}

QStringList serialsExhaustedLines(const QString& year)
{
    return {QStringLiteral("За ") + year + QStringLiteral(" год заведено 99999 паспортов этого вида:"),
            QStringLiteral("номера паспортов исчерпаны."), QString(),
            QStringLiteral("Радиационно-гигиенический паспорт НЕ заведен.")};
}

} // namespace territorial
