#include "mkdata/shipped_layout.h"

#include "mkdata/data_folder.h"

#include <QDir>

namespace mkdata {

QStringList shippedDataFolders(Program program)
{
    const QString data = QStringLiteral(RADPASS_DATA_DIR) + u'/';
    const QString own = program == Program::Territorial ? QStringLiteral("territorial") : QStringLiteral("organisation");
    return {data + QStringLiteral("common"), data + own};
}

void layOutProgramFolder(const QString& root, Program program)
{
    const QDir dir(root);
    for (const char16_t* sub : {u"dbf", u"tmp", u"archive", u"wrk"})
        dir.mkpath(QString::fromUtf16(sub));
    buildDbfFolder(shippedDataFolders(program), dir.filePath(QStringLiteral("dbf")));
}

} // namespace mkdata
