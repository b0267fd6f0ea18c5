#pragma once

#include <QString>
#include <QStringList>

namespace territorial::exchange {

// The program folder as the archive operations see it: `dbf` with the tables,
// `tmp` as the work area, `archive` for the archives written. File names are
// found whatever their case.
class ExchangeFolder {
public:
    explicit ExchangeFolder(QString root);

    const QString& root() const { return root_; }
    QString dbf() const;
    QString tmp() const;
    QString archive() const;

    // The file of that name in the folder, in the case it has on disk; the folder
    // joined with the name as given when there is none.
    static QString fileIn(const QString& folder, const QString& name);
    static bool existsIn(const QString& folder, const QString& name);
    // The memo file beside a table (.fpt, any case); empty when there is none.
    static QString memoOf(const QString& tablePath);

    // Files of a folder whose extension is one of `extensions` (case ignored),
    // plain files only, in name order.
    static QStringList filesWithExtension(const QString& folder, const QStringList& extensions);

    // Copies a file over any file of that name; throws kit::ArchiveError.
    static void copyFile(const QString& from, const QString& to);

    // Empties `tmp` (creating it when missing); throws kit::ArchiveError when a file
    // cannot be removed.
    void clearTmp() const;
    // The same where a failure is already being reported.
    void clearTmpQuietly() const noexcept;
    // Creates `archive` when missing.
    void ensureArchive() const;

    // The path relative to the program folder, with "/".
    QString relative(const QString& path) const;

private:
    QString root_;
};

} // namespace territorial::exchange
