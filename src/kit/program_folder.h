#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kit {

// The folder of a program with its `dbf`, `tmp`, `archive` and `wrk`: the one
// folder object of both programs. The programs name files as "dbf\serv.dbf" or
// "tmp/*.dbf": this is the one place that turns such a name into a file of this
// system, whatever the case of the file's and folders' names (dbf::findFileIn).
// Failures throw FolderError naming the file.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& root);
    // The folder of the running executable.
    static ProgramFolder ofExecutable();

    QString root() const { return root_; }
    QString dbf() const { return path(u"dbf"); }
    QString tmp() const { return path(u"tmp"); }
    QString archive() const { return path(u"archive"); }
    QString wrk() const { return path(u"wrk"); }

    // Creates the four folders that are missing.
    void ensureFolders() const;
    // Creates one folder (a program path) when it is missing.
    void ensureFolder(QStringView programPath) const;

    // The file a program path names: each part that exists is taken with the case
    // it has on disk, the rest as given. A path that leaves the folder (absolute,
    // "..") throws.
    QString path(QStringView programPath) const;
    // The program path relative to the root, with "/" (as 7za stores it).
    static QString normalised(QStringView programPath);
    // A file of this folder as the program names it to the user
    // ("dbf\pers_1.dbf"); a file being written beside its target
    // ("<file>.new") is named as its target; a file elsewhere as it is.
    QString programName(const QString& file) const;

    bool exists(QStringView programPath) const;

    // Empties `tmp`, creating it when missing; throws when something stayed.
    void clearTmp() const;
    // The same where a failure is already being reported: false when something stayed.
    bool tryClearTmp() const noexcept;
    // Removes everything inside a folder (links themselves, never what they
    // point to); false when something stayed.
    static bool emptyFolder(const QString& dir);
    // The plain files (absolute names, sorted; links left out) matching a
    // pattern such as "tmp\*.dbf", whatever their case.
    QStringList matching(QStringView programPattern) const;
    // Removes the files matching a pattern; returns how many.
    int removeMatching(QStringView programPattern) const;
    // Copies a file over any existing one: the copy is written beside the target
    // and renamed over it, so the target appears whole or not at all. Either
    // argument may be a program path or an absolute file name.
    void copyFile(QStringView from, QStringView to) const;

private:
    QString resolve(QStringView pathOrFile) const;
    QString root_;
};

} // namespace kit
