#pragma once

#include "kit/archive_tool.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {

// Unpacking an archive that came from outside. Only files stored as
// "<folder>\<plain name>" or "<folder>/<plain name>" are acceptable; an archive
// holding an absolute path, "..", a link or device, another folder, two names
// differing only in case, or that is damaged, is refused whole and leaves
// nothing behind. Of the acceptable files only those the caller expects are
// extracted and taken, and only when their listed sizes fit the free space and
// the limit.
class SafeUnpack {
public:
    using Expected = std::function<bool(const QString& plainName)>;
    // Far above the tables of any office, far below what a hostile archive may unpack to.
    static constexpr qint64 kDefaultLimit = qint64(2) << 30;

    SafeUnpack(const ArchiveTool& tool, QString folder = QStringLiteral("tmp"));

    // Checks a listing; returns the entries to take (as stored) or throws
    // ArchiveError naming the first refused entry.
    QStringList check(const QString& archive, const ArchiveListing& entries, const Expected& expected) const;

    // Lists, checks, tests and extracts `archive` into `staging` (which must be
    // empty; it is created when missing and emptied afterwards), then moves the
    // expected files into `destination`, over files of the same name. Returns the
    // plain names taken.
    QStringList unpack(const QString& archive, const QString& staging, const QString& destination,
                       const Expected& expected = {}) const;
    // The same for the files `names` (case ignored), each put into `into` under
    // its name as given there; the archive's other files are dropped. The
    // staging folder is one of its own inside `into`, removed afterwards.
    // Returns the names taken, as given.
    QStringList take(const QString& archive, const QStringList& names, const QString& into) const;

    // The plain name of an entry stored under `folder`, empty when it is not one.
    static QString plainName(const QString& entryPath, const QString& folder);

    // The most the expected files may come to, in bytes.
    void limitTo(qint64 bytes) { limit_ = bytes; }

private:
    // The name a file is put under in the destination; empty when it is not taken.
    using Target = std::function<QString(const QString& plainName)>;
    QStringList unpackAs(const QString& archive, const QString& staging, const QString& destination,
                         const Target& target) const;

    const ArchiveTool& tool_;
    QString folder_;
    qint64 limit_ = kDefaultLimit;
};

} // namespace kit
