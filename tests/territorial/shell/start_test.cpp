/*
 * Starts the program on a temporary copy of its shipped folder and checks the state, tables,
 * messages and menu that result. Most tests make a ShellFolder, then the scripted prompts, then a
 * Program, answer the first-start questions through choose, call start and read the results back.
 * The recovery tests first break off a write with kit::FileFaults, whose setting is shared by the
 * whole process and must be reset before the next start. The loop tests run MainCo instead, which
 * blocks, so a timer feeds them their steps from inside it.
 */
#include "shell_folder.h"

#include "territorial/shell/f_initd.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/program.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include "dbf/table.h"
#include "kit/file_faults.h"
#include "shared/appended_tables.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QStatusBar>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using shell_testing::ShellFolder;
using territorial::Program;
using territorial::State;

// The last line of the message a failed check shows; the missing-file test compares that message
// whole, so wording and order both count.
const QString restore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

// The first-start choices of a test, without the forms.
void choose(Program& p, const QString& subject, int district, int* asked = nullptr)
{
    // The subject is captured by value because the handler runs later, inside start, after choose
    // has returned. The asked counter is held by pointer and must outlive the start.
    p.first_In = [subject, asked](const QList<territorial::Subject>& subjects, State& s) {
        if (asked)
            ++*asked;
        // A code that matches no subject leaves gccodt and name_ter as they were.
        for (const territorial::Subject& sub : subjects) {
            if (sub.code == subject) {
                s.gccodt = sub.code;
                s.name_ter = sub.name;
            }
        }
    };
    // The number is stored as given; any limit on it is applied by the program, as when 60 is
    // taken as 45 in the later-starts test.
    p.first_NC = [district](State& s) { s.codorg = district; };
}

QAction* action(Program& p, const char* name)
{
    // Searches by object name through all levels of the menu bar and gives null when the action
    // does not exist. whenIdle relies on that null to tell that the menu is not built yet.
    return p.window().menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

TEST(Start, FirstStartFixesTheInstallationAndStampsServ)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    int asked = 0;
    choose(p, QStringLiteral("05"), 0, &asked);
    p.start();

    const State& s = p.state();
    // One question for one first start; a second call would mean the choice was asked for again.
    EXPECT_EQ(asked, 1);
    // Subject 05 leads the code, and district 0 gives the rest, bXW.
    EXPECT_EQ(s.gccodpr, QStringLiteral("05bXW"));
    EXPECT_EQ(s.name_ter, QStringLiteral("Республика Дагестан"));
    EXPECT_FALSE(s.gm3);
    EXPECT_EQ(s.gnyearw, QStringLiteral("2005"));
    // The working year followed by the installation code: 2005 and 05bXW.
    EXPECT_EQ(s.gcstrf, QStringLiteral("200505bXW"));
    EXPECT_EQ(s.idate, QDate::currentDate());
    EXPECT_EQ(s.gncurryear, QDate::currentDate().year());
    EXPECT_EQ(s.gnfin, 3);
    EXPECT_EQ(s.gcwhat, QStringLiteral("c"));
    EXPECT_EQ(s.p_bl, QStringLiteral("        "));
    EXPECT_EQ(s.arrs.size(), 10);

    // The state alone would not prove the stamp, so the rows are read back from the folder's
    // tables.
    const QList<QVariantMap> serv = f.rows(QStringLiteral("serv"));
    ASSERT_EQ(serv.size(), 1);
    EXPECT_EQ(serv[0].value(QStringLiteral("ver")).toString().trimmed(), QStringLiteral("7.21"));
    EXPECT_EQ(serv[0].value(QStringLiteral("prg_n")).toString().trimmed(), QStringLiteral("ZOL-C"));
    EXPECT_EQ(serv[0].value(QStringLiteral("inf1")).toString().trimmed(), QString());
    const QList<QVariantMap> servC = f.rows(QStringLiteral("serv_C"));
    ASSERT_EQ(servC.size(), 1);
    EXPECT_EQ(servC[0].value(QStringLiteral("cod")).toString(), QStringLiteral("05bXW"));
    EXPECT_EQ(servC[0].value(QStringLiteral("region")).toString().trimmed(), QStringLiteral("Республика Дагестан"));
}

TEST(Start, LaterStartsKeepTheCodeAndDoNotAsk)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    {
        // The first program lives in its own block, so it is destroyed before the second one opens
        // the same folder.
        Program p(f.root());
        choose(p, QStringLiteral("77"), 60);
        p.start();
        EXPECT_EQ(p.state().gccodpr, QStringLiteral("77bYF")); // district 60 taken as 45
    }
    Program again(f.root());
    int asked = 0;
    // Answers that differ from the first ones: were they used, the code would begin with 05 and no
    // longer be 77bYF.
    choose(again, QStringLiteral("05"), 1, &asked);
    again.start();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(again.state().gccodpr, QStringLiteral("77bYF"));
    EXPECT_EQ(again.state().name_ter, QStringLiteral("г. Москва"));
    // A later start must not append a second row to serv.
    EXPECT_EQ(f.rows(QStringLiteral("serv")).size(), 1);
}

// The folder registered by a first start.
void startOnce(const ShellFolder& f)
{
    // Prompts and program both end with this function, so the folder is registered and let go
    // before a test begins to damage it.
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    p.start();
}

// An import that appended a register row and was killed before it could finish or undo.
void killedImport(const ShellFolder& f)
{
    // The title given here is the one the next start quotes when it says which operation was
    // undone.
    shared::AppendedTables tables(kit::ProgramFolder(f.root()), u"dbf", QStringLiteral("Прием информации"));
    dbf::Table all_org2 = dbf::Table::open(tables.table(QStringLiteral("all_org2")));
    all_org2.append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), QStringLiteral("05bXWmp00001")}});
    // Closed before the kill, so the appended row is complete and counted; what is left open is
    // the import, not the write.
    all_org2.close();
    // From here file calls no longer take effect, so the destructor of tables cannot undo the
    // import on return. The setting stays on: the caller must reset it before touching the folder.
    kit::FileFaults::killAfter(0); // killed here: nothing is undone
}

TEST(Start, AnImportKilledHalfwayIsUndoneBeforeTheStartAndTheUserIsTold)
{
    const ShellFolder f;
    startOnce(f);
    // Taken after the first start and before the import: the rows the undo has to bring back.
    const QList<QVariantMap> registered = f.rows(QStringLiteral("all_org2"));
    killedImport(f);
    kit::FileFaults::reset();
    // Proves that the import's row really reached the table; without it the final comparison would
    // pass even if nothing had been undone.
    ASSERT_NE(f.rows(QStringLiteral("all_org2")), registered);

    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    p.start();
    ASSERT_FALSE(prompts.messages().isEmpty());
    // Only the first message is fixed, because the undo must be told before anything the start
    // says later.
    EXPECT_EQ(prompts.messages().first(),
        (QStringList{QStringLiteral("Прерванная операция отменена:"), QStringLiteral("\"Прием информации\""),
            QStringLiteral("данные остались прежними.")}));
    EXPECT_EQ(f.rows(QStringLiteral("all_org2")), registered);
    EXPECT_FALSE(p.state().gm3);
}

TEST(Start, AJournalThatCannotBeSettledBlocksTheMenuAndTheCheckWritesNothing)
{
    const ShellFolder f;
    startOnce(f);
    const QString table = f.file(QStringLiteral("all_org2.dbf"));
    // The size before the import is the length the undo cuts back to, so a file one byte shorter
    // cannot be restored by cutting.
    const qint64 before = QFileInfo(table).size();
    killedImport(f);
    kit::FileFaults::reset();
    // Shorter than before the import: the undo cannot cut it back.
    ASSERT_TRUE(QFile::resize(table, before - 1));
    // With the indexes gone, a check that ran would build them again; their absence at the end
    // shows that it did not.
    for (const QString& index : QDir(f.dbf()).entryList({QStringLiteral("*.idx")}))
        QFile::remove(f.file(index));

    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    p.start();
    // Exactly one message: the start stops at the journal and adds no integrity report.
    ASSERT_EQ(prompts.messages().size(), 1);
    const QStringList said = prompts.messages().first();
    EXPECT_EQ(said.first(), QStringLiteral("Прерванную операцию не удалось ни завершить, ни отменить:"));
    EXPECT_TRUE(said.join(u' ').contains(QStringLiteral("dbf\\all_org2.dbf"))) << said.join(u'|').toStdString();
    EXPECT_TRUE(p.state().gm3);
    // The journal stays, so the unsettled operation is still on record after this start.
    EXPECT_TRUE(QFile::exists(f.root() + QStringLiteral("/journal")));
    EXPECT_TRUE(QDir(f.dbf()).entryList({QStringLiteral("*.idx")}).isEmpty()); // nothing was checked
}

// New cards appended to common with the program killed after the last one's row
// was written and before the header counted it.
void killedAppends(const ShellFolder& f, int rows)
{
    // Leaves the table with its last row written but uncounted. With rows = 3, the first two
    // appends finish and the third is cut off between its row and the header.
    dbf::Table common = dbf::Table::open(f.file(QStringLiteral("common.dbf")));
    for (int i = 1; i <= rows; ++i) {
        if (i == rows)
            kit::FileFaults::killAfter(1); // the row goes in, its count does not
        // The cut-off append may throw; that is the wanted outcome, and the loop ends after it
        // anyway.
        try {
            // One digit is filled in, so rows may be at most 9 if the code is to keep its twelve
            // characters.
            common.append({{QStringLiteral("year"), QStringLiteral("2007")},
                {QStringLiteral("cod"), QStringLiteral("05bXWmp0000%1").arg(i)}, {QStringLiteral("s_name"), QStringLiteral("Завод")}});
        } catch (const dbf::Error&) {
        }
    }
    // Closed while the kill still holds, so closing cannot write the missing count. Resetting
    // first could let the header be completed.
    common.close();
    kit::FileFaults::reset();
}

TEST(Start, ARowAKillLeftUncountedIsCutBackAndAnythingMoreIsRefused)
{
    struct Case {
        int appended;        // the last one uncounted
        int uncounted;       // rows after the counted ones
        bool settled;
    };
    // The first two cases differ in whether finished rows precede the cut-off one; the third has
    // the same three appends but a header set back by one more.
    for (const Case c : {Case{1, 1, true}, Case{3, 1, true}, Case{3, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.appended << " appended, " << c.uncounted << " uncounted");
        const ShellFolder f;
        startOnce(f);
        killedAppends(f, c.appended);
        const QString common = f.file(QStringLiteral("common.dbf"));
        if (c.uncounted > 1) {
            // A header that counts more than one row too few is damage, not an interrupted append.
            dbf::Table t = dbf::Table::open(common);
            const qint64 counted = t.recordCount();
            // Closed before the header is patched, so the open table cannot write its own count
            // over the patch.
            t.close();
            QFile file(common);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // In a dbf header bytes 4 to 7 hold the record count, lowest byte first.
            file.seek(4);
            // The kill already left one row uncounted, so only the others are taken off: for 2
            // uncounted the count drops by 1.
            const quint32 fewer = quint32(counted - (c.uncounted - 1));
            // The four bytes go out in the machine's own order, which matches the format on a
            // little-endian processor. The file object ends with this block, so the patch is on
            // disk before the table is opened again.
            file.write(reinterpret_cast<const char*>(&fewer), 4);
        }
        // Confirms that the damage shows on opening, so the empty warnings expected after a
        // settled start mean something.
        ASSERT_FALSE(dbf::Table::open(common).warnings().isEmpty());
        // The header's count, without the surplus rows. Cutting the unfinished row must leave this
        // number as it is; counting that row in would raise it by one.
        const qint64 counted = dbf::Table::open(common).recordCount();

        testing_support::ScriptedPrompts prompts;
        prompts.acknowledge();
        Program p(f.root());
        choose(p, QStringLiteral("05"), 0);
        p.start();
        ASSERT_FALSE(prompts.messages().isEmpty());
        const QStringList said = prompts.messages().first();
        if (c.settled) {
            EXPECT_EQ(said, (QStringList{QStringLiteral("Прерванная запись отменена:"),
                                QStringLiteral("dbf\\common.dbf: недописанная последняя запись удалена,"),
                                QStringLiteral("остальные записи не изменились.")}));
            EXPECT_FALSE(p.state().gm3);
            const dbf::Table t = dbf::Table::open(common);
            EXPECT_TRUE(t.warnings().isEmpty()) << t.warnings().join(u' ').toStdString();
            EXPECT_EQ(t.recordCount(), counted);
        } else {
            // The refused case names surplus bytes and sets gm3, and the table keeps its warning
            // because nothing was cut.
            EXPECT_TRUE(said.join(u' ').contains(QStringLiteral("лишних байт"))) << said.join(u'|').toStdString();
            EXPECT_TRUE(p.state().gm3);
            EXPECT_FALSE(dbf::Table::open(common).warnings().isEmpty()); // left for the restore
        }
    }
}

TEST(Start, ClearsTheCopyFlagOfTheTenTables)
{
    const ShellFolder f;
    // Every row flagged for the copy: the shipped ones, and rows for the tables not shipped yet.
    {
        dbf::Table cat = dbf::Table::open(f.file(QStringLiteral("f_tableD.dbf")));
        // first and next return false when there is no further row, so an empty catalogue would
        // simply skip the loop.
        for (bool ok = cat.first(); ok; ok = cat.next())
            cat.setValue(u"copy_o", true);
    }
    // zz_kept is the control: it is not among the cleared names, so its flag must survive the
    // start. pers_1 and person are not added here.
    for (const char* name : {"patient", "peopleo", "accident", "dos3o", "idk_ext", "idk_int", "met_dosf", "pers_ekv", "zz_kept"}) {
        const QString n = QString::fromLatin1(name);
        // Names the catalogue already lists are skipped, so no table gets a second row. The
        // comparison is case-sensitive.
        const QList<QVariantMap> shipped = f.rows(QStringLiteral("f_tableD"));
        if (std::any_of(shipped.begin(), shipped.end(), [&](const QVariantMap& r) { return r.value(QStringLiteral("file_n")).toString().trimmed() == n; }))
            continue;
        f.append(QStringLiteral("f_tableD"), {{QStringLiteral("file_n"), n},
            {QStringLiteral("file_e"), QStringLiteral("txt")}, {QStringLiteral("copy_o"), true}});
        // Opening for writing creates an empty file, and the temporary object closes it at once. A
        // catalogue row without its file could fail the check, as a missing table does in
        // MissingAtStart.
        QFile(f.file(n + QStringLiteral(".txt"))).open(QIODevice::WriteOnly);
    }
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    p.start();
    for (const QVariantMap& row : f.rows(QStringLiteral("f_tableD"))) {
        const QString name = row.value(QStringLiteral("file_n")).toString().trimmed();
        static const QStringList cleared{QStringLiteral("pers_1"), QStringLiteral("person"), QStringLiteral("patient"),
            QStringLiteral("peopleo"), QStringLiteral("accident"), QStringLiteral("dos3o"), QStringLiteral("idk_ext"),
            QStringLiteral("idk_int"), QStringLiteral("met_dosf"), QStringLiteral("pers_ekv")};
        // The expected flag itself: false for a cleared name such as person, true for any other,
        // such as zz_kept.
        const bool kept = !cleared.contains(name);
        EXPECT_EQ(row.value(QStringLiteral("copy_o")).toBool(), kept) << name.toStdString();
    }
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("F_TableD.idx"))));
}

// The file to remove and the name the message must give for it, kept apart so that the two may
// differ in spelling.
struct MissingCase {
    const char* file;
    const char* reported;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing case
// instead of the bytes of two pointers.
void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.file;
}

class MissingAtStart : public testing::TestWithParam<MissingCase> {};

// Each case removes one table before the first start. The message must name that file, and the
// menu must then keep two pads enabled and two disabled.
TEST_P(MissingAtStart, IsAFailedCheckThatLeavesOnlyServiceAndHelp)
{
    const ShellFolder f;
    ASSERT_TRUE(QFile::remove(f.file(QString::fromLatin1(GetParam().file))));
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    p.start();
    // One message even for srf.dbf, which is read before the check: its absence must not be
    // reported twice.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0], (QStringList{QStringLiteral("Нарушена целостность базы данных !"), QString(),
        QStringLiteral("Отсутствует файл: dbf\\") + QString::fromLatin1(GetParam().reported), QString(), restore}));
    EXPECT_TRUE(p.state().gm3);
    // The menu is examined only after this call. It gets 3, the value gnfin holds after a first
    // start.
    p.preparePass(3);
    QMenuBar* bar = p.window().menuBar();
    EXPECT_TRUE(bar->findChild<QMenu*>(QStringLiteral("service"))->menuAction()->isEnabled());
    EXPECT_FALSE(bar->findChild<QMenu*>(QStringLiteral("organisation"))->menuAction()->isEnabled());
    EXPECT_FALSE(bar->findChild<QMenu*>(QStringLiteral("input"))->menuAction()->isEnabled());
    EXPECT_TRUE(bar->findChild<QMenu*>(QStringLiteral("help"))->menuAction()->isEnabled());
}

// Cases are named by index because GoogleTest allows no dot in a test name, which rules out the
// file names.
INSTANTIATE_TEST_SUITE_P(Tables, MissingAtStart, testing::Values(
    MissingCase{"serv.dbf", "serv.dbf"}, MissingCase{"serv_C.dbf", "serv_C.dbf"}, MissingCase{"person.dbf", "person.dbf"},
    MissingCase{"srf.dbf", "srf.dbf"}), // read by the first start before the check
    [](const auto& info) { return std::to_string(info.index); });

// A separator is seen when some row of its place, down the middle of the list,
// is neither the list's background nor its frame.
bool separatorSeen(QMenu* menu, QAction* separator, QAction* entry)
{
    // The test works on the drawn pixels, so the menu must already be shown and laid out when this
    // is called.
    const QImage image = menu->grab().toImage();
    const int x = image.width() / 2;
    const QRect entryRect = menu->actionGeometry(entry);
    // Sampled near the right edge at the height of an ordinary entry, away from the beginning of
    // its text, so the colour is the plain background.
    const QRgb background = image.pixel(image.width() - 3, entryRect.center().y());
    // The frame colours come from the same column as the scan; a first separator lies next to the
    // top frame, which must not be mistaken for it.
    const QRgb frameTop = image.pixel(x, 0);
    const QRgb frameBottom = image.pixel(x, image.height() - 1);
    const QRect place = menu->actionGeometry(separator);
    // Clamped to the image, since pixel needs valid coordinates. A separator with no place, top 0
    // and bottom -1, gives no pass at all and counts as unseen.
    for (int y = std::max(0, place.top()); y <= place.bottom() && y < image.height(); ++y) {
        const QRgb c = image.pixel(x, y);
        if (c != background && c != frameTop && c != frameBottom)
            return true;
    }
    return false;
}

TEST(Menu, PadsEntriesAndStatusMessages)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    p.start();
    p.preparePass(3);
    QMenuBar* bar = p.window().menuBar();
    const QList<QAction*> pads = bar->actions();
    ASSERT_EQ(pads.size(), 4);
    EXPECT_EQ(pads[0]->text(), QStringLiteral("&Сервис"));
    EXPECT_EQ(pads[1]->text(), QStringLiteral("&Организация"));
    EXPECT_EQ(pads[2]->text(), QStringLiteral("&Ввод информации"));
    EXPECT_EQ(pads[3]->text(), QStringLiteral("&Справка"));
    for (QAction* pad : pads)
        EXPECT_TRUE(pad->isEnabled());

    // The service pad, top to bottom; "-" for a separator.
    QStringList service;
    // Neighbouring separators are listed one by one, so a doubled or missing one changes the list.
    for (QAction* a : pads[0]->menu()->actions())
        service.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(service, (QStringList{QStringLiteral("-"), QStringLiteral("Создание  резервной  копии"),
        QStringLiteral("Восстановление  данных"), QStringLiteral("-"), QStringLiteral("Повторяющаяся информация"),
        QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Выход"), QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(action(p, "Arch_ReT")->statusTip(), QStringLiteral("Извлечение информации из резерной копии "));
    EXPECT_EQ(action(p, "About_Co")->text(), QStringLiteral("O программе"));
    // The Latin and Cyrillic letters look alike, so the code point is compared by itself.
    EXPECT_EQ(action(p, "About_Co")->text()[0], QChar(u'O')); // the Latin letter
    EXPECT_EQ(pads[2]->statusTip(), QStringLiteral("Ввод информации и тестирование информации в электронном виде"));

    // Each list begins with a separator, drawn like the others.
    for (QAction* pad : pads) {
        QMenu* menu = pad->menu();
        const QList<QAction*> items = menu->actions();
        ASSERT_TRUE(items.size() >= 2 && items[0]->isSeparator());
        // Shown and given its events first, because the geometry and the picture taken by
        // separatorSeen need a laid-out menu.
        menu->popup(p.window().mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        EXPECT_TRUE(separatorSeen(menu, items[0], items[1])) << menu->objectName().toStdString();
        menu->close();
    }
}

TEST(MainWindowLook, CaptionAndNoCloseBox)
{
    territorial::MainWindow w;
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("7.21")));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("11.10.2007")));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("Санвелара")));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    w.show();
    // The close is requested in code, so a missing button alone would not stop it: the window
    // itself has to refuse.
    w.close();
    EXPECT_TRUE(w.isVisible());
}

// Runs the steps one after the other, each as soon as no form is open and the
// menu stands: as a user would, choice after choice.
void whenIdle(Program& p, QList<std::function<void()>> steps)
{
    // The window owns the timer, so it goes with the window even if steps remain.
    auto* timer = new QTimer(&p.window());
    timer->setInterval(0);
    // Shared because the connected lambda outlives this call; each tick takes its step from the
    // same list.
    auto remaining = std::make_shared<QList<std::function<void()>>>(std::move(steps));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining, &p] {
        // A step waits until no modal form is open, the loop is waiting and not ending, and the
        // exit action exists. A tick that comes too early does nothing and the next one tries
        // again.
        if (QApplication::activeModalWidget() || !p.loop().waiting() || p.loop().ending() || !action(p, "exit"))
            return;
        if (remaining->isEmpty()) {
            timer->stop();
            return;
        }
        // Taken off the list before it is called, so no later tick can run it a second time.
        const std::function<void()> step = remaining->takeFirst();
        step();
    });
    timer->start();
}

TEST(StartLoop, CodeOneReindexesAndResetsThenExitEnds)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    int passes = 0;
    // A menu action that asks for a reindex, run as the menu runs its entries.
    const auto import = [&](Program& program) {
        // With the index removed, its presence in the second step can only come from the reindex
        // that code 1 asks for.
        QFile::remove(f.file(QStringLiteral("common.idx")));
        // A year other than the starting 2005, so that the reset to 2005 can be seen.
        program.state().gnyearw = QStringLiteral("2010");
        program.EndPRG(1);
        program.state().gnfin = 2; // a done flag set after the call changes nothing
        ++passes;
    };
    // The second step runs only when the loop waits again, that is, after the pass has dealt with
    // EndPRG(1).
    whenIdle(p, {[&] { p.run([&] { import(p); }); },
                    [&] {
                        EXPECT_EQ(p.state().gnyearw, QStringLiteral("2005"));
                        EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("common.idx"))));
                        action(p, "exit")->trigger();
                    }});
    // Blocks until the second step triggers exit, so the checks below see the finished program.
    p.MainCo();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(p.state().gnfin, 0);
    EXPECT_FALSE(p.window().isVisible());
}

} // namespace

namespace {

TEST(StartLoop, TheWaitEndsOnlyWhenTheActionThatCalledEndPrgHasClosedItsForms)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    choose(p, QStringLiteral("05"), 0);
    bool formClosedBeforeTheWaitEnded = false;
    const auto registerForm = [&](Program& program) {
        // A form that stays open after EndPRG, as the register does after the hub deleted its passport.
        QDialog form(&program.window());
        // Fires inside form.exec, so EndPRG is called while the form is open.
        QTimer::singleShot(0, &form, [&] {
            program.EndPRG(1);
            // A second trip through the event loop separates EndPRG from the closing; were the
            // wait to end at EndPRG itself, the form would still be open at that point.
            QTimer::singleShot(0, &form, [&] {
                program.state().gnfin = 0; // a later cancelled operation's done flag
                form.accept();
            });
        });
        form.exec();
        // Reached only after exec has returned, so true means that the form was closed.
        formClosedBeforeTheWaitEnded = true;
    };
    int waitsEnded = 0;
    whenIdle(p, {[&] { p.run([&] { registerForm(p); }); },
                    [&] {
                        ++waitsEnded;
                        EXPECT_TRUE(formClosedBeforeTheWaitEnded);
                        // The action wrote 0 after EndPRG(1), and still 1 is found here: the code
                        // given to EndPRG outlasts the later flag.
                        EXPECT_EQ(p.state().gnfin, 1); // the pass acted on EndPRG's code
                        action(p, "exit")->trigger();
                    }});
    p.MainCo();
    // Guards the checks inside the step: had it not run, they would have been skipped without a
    // failure.
    EXPECT_EQ(waitsEnded, 1);
    EXPECT_EQ(p.state().gnfin, 0);
}

TEST(IntegrityForm, RunsAsShownAndGivesTheStatusBarBack)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    State state;
    // No Program is made here, so the code a start would have set is put in by hand; the check
    // builds gcstrf from it as 2005 and 05bXW.
    state.gccodpr = QStringLiteral("05bXW");
    QMainWindow window;
    window.statusBar()->show();
    window.show();
    territorial::F_InitD form(state, f.dbf(), {}, window.statusBar(), &window);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Инициализация программы"));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Returns without any click from the test, so the form has to close itself when its walk is
    // done.
    form.exec();
    EXPECT_TRUE(window.statusBar()->isVisible());
    EXPECT_FALSE(state.gm3);
    EXPECT_EQ(state.gcstrf, QStringLiteral("200505bXW"));

    // A start failure is shown instead of the walk, and the check fails.
    prompts.acknowledge();
    territorial::F_InitD::check(state, f.dbf(), {QStringLiteral("x")});
    EXPECT_TRUE(state.gm3);
    // The given line is shown alone, with no integrity heading around it.
    EXPECT_EQ(prompts.messages().last(), QStringList{QStringLiteral("x")});
}

} // namespace

namespace {

TEST(Start, BindsTheReportLibraryOnlyWhenItsFileIsThere)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts; // nothing may be shown either way
    {
        // A first start without the library, in its own block so that this program is gone before
        // the file is copied in.
        Program p(f.root());
        choose(p, QStringLiteral("05"), 0);
        p.start();
        EXPECT_FALSE(p.reports().isBound());
    }
    const QString built = QStringLiteral(RADPASS_BINARY_DIR "/dist/zol-c/dbf/") + kit::ReportLibrary::fileName();
    // The skip comes after the unbound half, so that part is tested even where the library was not
    // built.
    if (!QFile::exists(built))
        GTEST_SKIP() << "the report library is not built";
    // QFile::copy does not overwrite, so success also shows that the folder had no such file
    // before.
    ASSERT_TRUE(QFile::copy(built, f.file(kit::ReportLibrary::fileName())));
    Program p(f.root());
    // No choices are set this time: the first start has registered the folder, and a later one
    // does not ask.
    p.start();
    EXPECT_TRUE(p.reports().isBound());
}

} // namespace

namespace {

// The pad whose list is open, by its object name; empty when none is.
QString openPad()
{
    // The cast of a null pointer is null too, so no open popup and a popup that is not a menu both
    // give the empty name.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup ? popup->objectName() : QString();
}

void closePopups()
{
    // Asks anew after each close, because closing one popup can bring another to the top. The
    // pending events are then handled so the closing takes full effect.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QApplication::processEvents();
}

TEST(Menu, HotKeysOpenTheirPadsAndDoNothingOnDisabledOnes)
{
    // keys and pads run in parallel and must be equally long. Where the check failed, О and В lead
    // to disabled pads and expect an empty name.
    struct {
        bool failedCheck;
        QList<char16_t> keys; // Alt + each letter, one after the other
        QStringList pads;     // the pad open after each
    } cases[] = {
        {false, {u'С'}, {QStringLiteral("service")}},
        {false, {u'О'}, {QStringLiteral("organisation")}},
        {false, {u'В'}, {QStringLiteral("input")}},
        // Two pads share С: the key leads from one to the other.
        {false, {u'С', u'С', u'С'}, {QStringLiteral("service"), QStringLiteral("help"), QStringLiteral("service")}},
        {true, {u'О'}, {QString()}},
        {true, {u'В'}, {QString()}},
        {true, {u'С', u'С'}, {QStringLiteral("service"), QStringLiteral("help")}},
    };
    for (const auto& c : cases) {
        const ShellFolder f;
        testing_support::ScriptedPrompts prompts;
        if (c.failedCheck) {
            // A missing table is the way to a failed check here, and its message needs the
            // acknowledgement prepared below.
            ASSERT_TRUE(QFile::remove(f.file(QStringLiteral("person.dbf"))));
            prompts.acknowledge();
        }
        Program p(f.root());
        choose(p, QStringLiteral("05"), 0);
        p.start();
        p.preparePass(3);
        // Keys go to the window with the focus, so it is made active before the first one is sent.
        testing_support::focusOn(&p.window());
        for (qsizetype i = 0; i < c.keys.size(); ++i) {
            // An open list takes the keyboard, so the next key is sent to it and not to the
            // window. For С three times, the first goes to the window, the second to the service
            // list and the third to the help list.
            QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &p.window();
            // keyClick refuses Cyrillic keys; the event it would send, with its text.
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.keys[i]), QString(QChar(c.keys[i])).toLower(),
                Qt::AltModifier);
            QApplication::processEvents();
            EXPECT_EQ(openPad(), c.pads[i]) << c.failedCheck << " key " << i;
        }
        // Closed before the program of this case is destroyed, so the next case starts with no
        // list open.
        closePopups();
    }
}

} // namespace

