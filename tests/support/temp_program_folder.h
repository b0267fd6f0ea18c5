#pragma once

#include "kit/program_folder.h"
#include "qt_printers.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A program folder of its own for one test, with dbf, tmp, archive and wrk;
// removed with everything in it at the end.
class TempProgramFolder {
public:
    TempProgramFolder();

    const kit::ProgramFolder& folder() const { return folder_; }
    QString root() const { return folder_.root(); }
    // Absolute name of a file under the root ("dbf/x.dbf").
    QString file(const QString& relative) const { return root() + u'/' + relative; }
    // Writes a file (creating its folders) and gives its absolute name.
    QString write(const QString& relative, const QByteArray& content) const;
    static QByteArray read(const QString& file);

private:
    QTemporaryDir dir_;
    kit::ProgramFolder folder_;
};

} // namespace testing_support
