#pragma once

#include "org_folder.h"

#include "organisation/catalogue.h"
#include "organisation/state.h"

#include "dbf/table.h"

#include <QVariantMap>

namespace org_testing {

// An organisation-year of QX-12 opened as the register opens it, with staff and
// citizens put straight into their tables.
class DoseFixture {
public:
    DoseFixture()
    {
        f.registerInstallation();
        state.gnyearw = year;
        state.gccodpr = cod;
        state.gcstrf = year + cod;
        state.glyeare = true;
        state.name_w1 = QStringLiteral("Завод      2008 год");
        add(u"common", row(year, cod, {{QStringLiteral("name"), QStringLiteral("Завод")}}));
    }

    void add(QStringView table, const QVariantMap& values) const
    {
        organisation::catalogueOf(f.dbf()).openTable(table).append(values);
    }
    // A person of the organisation-year with more fields.
    void person(QStringView table, const QString& num, const QString& name, QVariantMap more = {}) const
    {
        more.insert(QStringLiteral("num"), num);
        more.insert(QStringLiteral("name"), name);
        add(table, row(year, cod, more));
    }
    // The rows of a table of the organisation-year's by number, num -> field -> value.
    QVariantMap byNum(const QString& table) const
    {
        QVariantMap out;
        for (const QVariantMap& r : f.rows(table))
            if (r.value(QStringLiteral("cod")).toString() == cod)
                out.insert(r.value(QStringLiteral("num")).toString(), r);
        return out;
    }
    double field(const QString& table, const QString& num, const QString& name) const
    {
        return byNum(table).value(num).toMap().value(name).toDouble();
    }
    QVariantMap card() const { return f.rows(QStringLiteral("common")).value(0); }
    dbf::Table open(QStringView table) const { return organisation::catalogueOf(f.dbf()).openTable(table); }

    const QString year = QStringLiteral("2008");
    const QString cod = QStringLiteral("781iQcp00001");
    OrgFolder f;
    organisation::State state;
};

} // namespace org_testing
