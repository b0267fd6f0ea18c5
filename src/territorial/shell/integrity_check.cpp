#include "territorial/shell/integrity_check.h"

#include "shared/a_index.h"

#include "dbf/table.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace territorial {

namespace {

const QString restore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

bool hasMemo(const dbf::Table& table)
{
    for (const dbf::Field& f : table.fields()) {
        if (f.type == 'M')
            return true;
    }
    return false;
}

struct Member {
    QString name;
    QString extension;
    QString key;
};

} // namespace

QStringList IntegrityCheck::missingFile(const QString& programPath)
{
    return {QStringLiteral("Нарушена целостность базы данных !"), QString(),
        QStringLiteral("Отсутствует файл: ") + programPath, QString(), restore};
}

QStringList IntegrityCheck::damagedFile(const QString& programPath, const QString& what)
{
    return {QStringLiteral("Нарушена целостность базы данных !"), QString(),
        QStringLiteral("Поврежден файл: ") + programPath, what, QString(), restore};
}

QStringList IntegrityCheck::run(const QString& dbfFolder)
{
    const QString catalogueFile = shared::findFileAnyCase(dbfFolder, QStringLiteral("f_tableD.dbf"));
    if (catalogueFile.isEmpty())
        return {QStringLiteral("Отсутствует  основной  файл   F_tableD.dbf  "), QStringLiteral(" "), restore};

    QList<Member> members;
    try {
        dbf::Table cat = dbf::Table::open(catalogueFile);
        for (bool ok = cat.first(); ok; ok = cat.next())
            members.append({cat.text(u"file_n").trimmed(), cat.text(u"file_e").trimmed(), cat.text(u"file_i").trimmed()});
    } catch (const dbf::Error& e) {
        return damagedFile(QStringLiteral("dbf\\") + QFileInfo(catalogueFile).fileName(), e.message());
    }

    for (const Member& m : members) {
        const QString fileName = m.name + u'.' + m.extension;
        const QString programPath = QStringLiteral("dbf\\") + fileName;
        const QString file = shared::findFileAnyCase(dbfFolder, fileName);
        if (file.isEmpty())
            return missingFile(programPath);
        if (m.extension.compare(u"dbf", Qt::CaseInsensitive) != 0
            || m.name.startsWith(u"f_table", Qt::CaseInsensitive))
            continue;
        try {
            dbf::Table table = dbf::Table::open(file);
            if (!m.key.isEmpty()) {
                // Packed before the index is built, so the index is built once; a
                // table without deleted rows and memo has nothing to pack.
                if (hasMemo(table) || table.recordCount() != table.count())
                    table.pack();
                const QString idx = shared::indexFileOf(dbfFolder, m.name);
                QFile::remove(idx);
                table.openIndex(idx, m.key);
            }
            table.close();
        } catch (const dbf::Error& e) {
            return damagedFile(programPath, e.message());
        }
    }
    return {};
}

} // namespace territorial
