#include "shared/file_swap.h"

#include "kit/file_faults.h"
#include "kit/folder_error.h"
#include "temp_program_folder.h"

#include <QDir>

#include <gtest/gtest.h>

using testing_support::TempProgramFolder;

namespace {

// Three live files replaced together, with the rename at each step made to
// fail, alone or with every rename after it (the undo's own renames too).
TEST(FileSwap, AFailedRenameLeavesTheOldFilesOrKeepsThemWhereTheMessageSays)
{
    for (const int count : {1, 100}) {
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(testing::Message() << "rename " << n << ", failing " << count);
            const TempProgramFolder dir;
            QList<shared::FileSwap::Move> moves;
            for (const char* name : {"a", "b", "c"}) {
                const QString n1 = QString::fromLatin1(name);
                moves.append({dir.write(QStringLiteral("tmp/") + n1, "new " + QByteArray(name)),
                    dir.write(QStringLiteral("dbf/") + n1, "old " + QByteArray(name))});
            }
            const QString aside = dir.file(QStringLiteral("tmp/aside"));
            QDir().mkpath(aside);
            const QString keep = dir.file(QStringLiteral("originals"));
            kit::FileFaults::failRename(n, count);
            try {
                shared::FileSwap::replace(moves, aside, keep);
                ADD_FAILURE() << "no failure";
            } catch (const kit::FolderError& e) {
                kit::FileFaults::failRename(0);
                QByteArray old;
                for (const auto& move : moves)
                    old += TempProgramFolder::read(move.to);
                if (old == "old aold bold c") {
                    EXPECT_FALSE(QDir(keep).exists());
                } else {
                    // Nothing of the originals is lost: each is in dbf or where the message says.
                    // Moved out of tmp, or left where they were set aside when even that rename fails.
                    const QString where = e.message().contains(keep) ? keep : aside;
                    EXPECT_TRUE(e.message().contains(where)) << e.message().toStdString();
                    QByteArray kept = old;
                    for (const QString& f : QDir(where).entryList(QDir::Files))
                        kept += TempProgramFolder::read(where + u'/' + f);
                    for (const char* name : {"old a", "old b", "old c"})
                        EXPECT_TRUE(kept.contains(name)) << kept.toStdString();
                }
            }
            kit::FileFaults::failRename(0);
        }
    }
}

} // namespace
