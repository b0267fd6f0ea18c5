#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace territorial::exchange {

// The archives' use of the platform's 7-Zip archiver: every failure throws
// (kit::ArchiveError, a dbf::Error); an archive is replaced only by a whole new
// one; outside archives go through the platform's safe unpacking and only the
// files asked for are kept.
class SevenZip {
public:
    struct Entry {
        QString path; // as stored
        qint64 size = 0;
        bool folder = false;
        bool link = false;
    };

    // `workingFolder` is the program folder; `program` the archiver to run
    // (found in the program folder, then on PATH, when empty).
    explicit SevenZip(QString workingFolder, QString program = {});

    const QString& program() const { return program_; }

    // Packs `files` (paths relative to the working folder, kept in the archive
    // as they are given) into `archive`. The archive is written under a new name
    // and tested; only then does it replace a file of the same name, so a failed
    // run leaves the old archive as it was.
    void pack(const QString& archive, const QStringList& files) const;
    // Tests every entry of the archive.
    void test(const QString& archive) const;
    QList<Entry> list(const QString& archive) const;

    // Takes from `archive`, whose every entry must be a plain file stored under
    // `folder` (either separator, case ignored), the files whose names are among
    // `names` (case ignored) and puts each into `into` under the name as given in
    // `names`; the others are dropped. An archive with anything else in it (a
    // link, "..", another folder, two names differing in case) is refused whole.
    // Returns the names taken.
    QStringList extract(const QString& archive, const QString& folder, const QStringList& names,
        const QString& into) const;

private:
    QString workingFolder_;
    QString program_;
};

} // namespace territorial::exchange
