// What a crash or a failed write leaves behind.
#include "table_fixture.h"

#include "dbf/file_gate.h"
#include "dbf/file_lookup.h"

#include <QDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>

QString qt_error_string(int errorCode);

namespace {

using dbf::Table;

QString noteOf(const QString& name) { return QStringLiteral("заметка о %1 ").arg(name).repeated(name.size() * 3); }

// Makes a file unwritable even for root (immutable flag), or undoes it.
bool setImmutable(const QString& path, bool on)
{
    QFile::setPermissions(path, on ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    QFile probe(path);
    const bool writable = probe.open(QIODevice::ReadWrite);
    return on ? !writable : writable;
}

class FailureTest : public TableTest {
protected:
    // Three rows whose memos differ in length, the first one deleted: a pack
    // moves the memos of the other two.
    void makeTable(const QString& path)
    {
        Table t = Table::create(path, sampleFields());
        for (const QString& name : names)
            t.append({{QStringLiteral("NAME"), name}, {QStringLiteral("NOTE"), noteOf(name)}});
        t.goTo(1);
        t.deleteRow();
    }

    // Every visible row must carry its own memo.
    void expectRowsWithTheirMemos(const QString& path, qint64 rows)
    {
        Table t = Table::open(path);
        EXPECT_EQ(t.count(), 2);
        EXPECT_EQ(t.recordCount(), rows);
        for (bool ok = t.first(); ok; ok = t.next())
            EXPECT_EQ(t.text(u"NOTE"), noteOf(t.trimmedText(u"NAME"))) << t.trimmedText(u"NAME").toStdString();
    }

    const QStringList names{QStringLiteral("Длинноеимя"), QStringLiteral("Иванов"), QStringLiteral("Петров")};
};

TEST_F(FailureTest, InterruptedRewriteIsCompletedOrForgotten)
{
    // The files before and after a pack.
    const QString before = file(QStringLiteral("before.dbf"));
    makeTable(before);
    const QString after = file(QStringLiteral("after.dbf"));
    QFile::copy(before, after);
    QFile::copy(file(QStringLiteral("before.fpt")), file(QStringLiteral("after.fpt")));
    Table::open(after).pack();
    const QByteArray oldDbf = bytes(before), oldFpt = bytes(file(QStringLiteral("before.fpt")));
    const QByteArray newDbf = bytes(after), newFpt = bytes(file(QStringLiteral("after.fpt")));
    ASSERT_NE(oldFpt, newFpt);
    EXPECT_FALSE(QFileInfo::exists(after + QStringLiteral(".new~")));

    struct Case {
        const char* name;
        QByteArray dbf, fpt, pendingDbf, pendingFpt; // empty pending: no such file
        qint64 rows;                                 // rows it opens with
    };
    const Case cases[] = {
        {"crash while writing", oldDbf, oldFpt, {}, newFpt.left(600), 3},
        {"crash before the renames", oldDbf, oldFpt, newDbf, newFpt, 2},
        {"crash between the renames", oldDbf, newFpt, newDbf, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = file(QString::fromUtf8(c.name));
        QDir().mkpath(folder);
        const QString dbf = folder + QStringLiteral("/t.dbf");
        const QString fpt = folder + QStringLiteral("/t.fpt");
        write(dbf, c.dbf);
        write(fpt, c.fpt);
        if (!c.pendingDbf.isEmpty())
            write(dbf + QStringLiteral(".new~"), c.pendingDbf);
        if (!c.pendingFpt.isEmpty())
            write(fpt + QStringLiteral(".new~"), c.pendingFpt);
        expectRowsWithTheirMemos(dbf, c.rows);
        EXPECT_FALSE(QFileInfo::exists(dbf + QStringLiteral(".new~")));
    }

    // A removed table does not come back from what a crash left.
    const QString removed = file(QStringLiteral("removed.dbf"));
    write(removed, oldDbf);
    write(file(QStringLiteral("removed.fpt")), newFpt);
    write(removed + QStringLiteral(".new~"), newDbf);
    Table::remove(removed);
    EXPECT_FALSE(Table::exists(removed));
    EXPECT_DBF_ERROR(Table::open(removed), QStringLiteral("не найдена"));
}

TEST_F(FailureTest, FailedWritesLeaveTheIndexFollowingTheRows)
{
    const QString path = file(QStringLiteral("t.dbf"));
    const QString index = file(QStringLiteral("t.idx"));
    makeTable(path);
    const auto seekAll = [&](Table& t) {
        QStringList found;
        for (const QString& name : names + QStringList{QStringLiteral("Сидоров")})
            found << (t.seek(name, dbf::SeekMode::WholeKey) ? QStringLiteral("%1:%2").arg(name).arg(t.recno()) : QStringLiteral("-"));
        return found.join(u' ').toStdString();
    };
    const std::string expected = "- Иванов:2 Петров:3 -";
    {
        Table t = Table::open(path);
        t.openIndex(index, QStringLiteral("NAME"));
        ASSERT_EQ(seekAll(t), expected);
    }
    if (!setImmutable(path, true))
        GTEST_SKIP() << "cannot make a file unwritable here";
    {
        Table t = Table::open(path);
        t.openIndex(index, QStringLiteral("NAME"));
        const std::pair<const char*, std::function<void()>> failing[] = {
            {"setValue", [&] { t.goTo(2); t.setValue(u"NAME", QStringLiteral("Сидоров")); }},
            {"setRecord", [&] { t.goTo(3); t.setRecord({{QStringLiteral("NAME"), QStringLiteral("Сидоров")}}); }},
            {"deleteRow", [&] { t.goTo(2); t.deleteRow(); }},
            {"recall", [&] { t.recall(1); }},
            {"deleteWhere", [&] { t.deleteWhere({}); }},
        };
        for (const auto& [name, operation] : failing) {
            SCOPED_TRACE(name);
            EXPECT_THROW(operation(), dbf::Error);
            EXPECT_EQ(seekAll(t), expected);
        }
    }
    ASSERT_TRUE(setImmutable(path, false));
    // The index saved at close is trusted at the next open: it must still be right.
    Table t = Table::open(path);
    t.openIndex(index, QStringLiteral("NAME"));
    EXPECT_EQ(seekAll(t), expected);
}

TEST_F(FailureTest, CursorStaysPutWhenAnOperationFails)
{
    const QString path = file(QStringLiteral("t.dbf"));
    makeTable(path);
    Table t = Table::open(path);
    t.append({{QStringLiteral("NAME"), QStringLiteral("Сидоров")}});
    // Fails at row 3; says `answer` of the others.
    const auto failsAtRow3 = [](bool answer) {
        return [answer](const Table& row) {
            if (row.recno() == 3)
                throw dbf::Error(QString(), QStringLiteral("отказ"));
            return answer;
        };
    };
    const std::pair<const char*, std::function<void()>> failing[] = {
        {"deleteWhere", [&] { t.deleteWhere(failsAtRow3(false)); }},
        {"count under a filter", [&] { t.setFilter(failsAtRow3(true)); t.goTo(2); t.count(); }},
    };
    for (const auto& [name, operation] : failing) {
        SCOPED_TRACE(name);
        t.setFilter({});
        ASSERT_TRUE(t.goTo(2));
        EXPECT_THROW(operation(), dbf::Error);
        EXPECT_EQ(t.recno(), 2);
        EXPECT_EQ(t.trimmedText(u"NAME"), QStringLiteral("Иванов"));
    }
}


// Writes past a size fail as a full disk would, for real (not through the gate).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// Every write of a rewrite can fail, and wherever it fails the rewrite says so
// and leaves the old files (or none) in place: whether the gate refuses it or
// the system fails it in the last bytes, which a buffered writer only meets at
// the flush whose failure QSaveFile::commit() does not report.
TEST_F(FailureTest, EveryFailedWriteOfARewriteIsSeen)
{
    const QString path = file(QStringLiteral("t.dbf"));
    const QString memo = file(QStringLiteral("t.fpt"));
    const QString copy = file(QStringLiteral("copy.dbf"));
    const QString fresh = file(QStringLiteral("fresh.dbf"));
    QList<dbf::Field> fields;
    const std::pair<const char*, std::function<void()>> rewrites[] = {
        {"pack", [&] { Table::open(path).pack(); }},
        {"zap", [&] { Table::open(path).zap(); }},
        {"select", [&] { Table::open(path).selectInto(copy); }},
        {"create", [&] { Table::create(fresh, fields); }},
        {"create like", [&] { Table::open(path).createEmptyLike(fresh); }},
    };
    static std::atomic<int> writes{0};
    static std::atomic<int> failAt{0};
    dbf::setWriteGate([]() -> int { return ++writes == failAt ? ENOSPC : 0; });
    QList<dbf::Field> withoutMemo = sampleFields();
    withoutMemo.removeLast();
    for (const QList<dbf::Field>& shape : {sampleFields(), withoutMemo}) {
        fields = shape;
        SCOPED_TRACE(shape.size() == withoutMemo.size() ? "without memo" : "with memo");
        for (const auto& [name, rewrite] : rewrites) {
            SCOPED_TRACE(name);
            const auto freshState = [&] {
                for (const QString& f : {path, memo, copy, fresh, dbf::memoPathFor(copy, u".fpt"), dbf::memoPathFor(fresh, u".fpt")})
                    QFile::remove(f);
                Table t = Table::create(path, fields);
                for (const QString& n : names)
                    t.append({{QStringLiteral("NAME"), n}, {QStringLiteral("NOTE"), noteOf(n)}});
                t.goTo(1);
                t.deleteRow();
            };
            const auto expectUnchanged = [&](const QByteArray& oldDbf, const QByteArray& oldFpt) {
                EXPECT_EQ(bytes(path), oldDbf);
                EXPECT_EQ(QFileInfo::exists(memo) ? bytes(memo) : QByteArray(), oldFpt);
                EXPECT_FALSE(QFileInfo::exists(copy));
                EXPECT_FALSE(QFileInfo::exists(fresh));
                EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new~")));
            };
            freshState();
            const QByteArray oldDbf = bytes(path);
            const QByteArray oldFpt = QFileInfo::exists(memo) ? bytes(memo) : QByteArray();
            writes = 0;
            failAt = 0;
            rewrite();
            const int calls = writes;
            ASSERT_GT(calls, 0);
            for (int n = 1; n <= calls; ++n) {
                SCOPED_TRACE(testing::Message() << "write " << n << " of " << calls);
                freshState();
                writes = 0;
                failAt = n;
                EXPECT_DBF_ERROR(rewrite(), QStringLiteral("No space left on device"));
                failAt = 0;
                expectUnchanged(oldDbf, oldFpt);
            }
            // The same rewrite failing for real: within the table's header, and
            // just after it (in the rows or the end mark, or at the new memo file).
            const auto header = rlim_t(32 + 32 * fields.size() + 1);
            for (const rlim_t limit : {rlim_t(100), header}) {
                SCOPED_TRACE(testing::Message() << "files limited to " << limit << " bytes");
                freshState();
                {
                    const FileSizeLimit small(limit);
                    EXPECT_DBF_ERROR(rewrite(), qt_error_string(EFBIG));
                }
                expectUnchanged(oldDbf, oldFpt);
            }
        }
    }
    dbf::setWriteGate(nullptr);
}

} // namespace
