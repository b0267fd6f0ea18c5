/*
 * Drives windows through the external programs xprop and xdotool. run starts a program and waits
 * for it; motifHints turns xprop's answer into a struct, while pointerClick and typeKeys send
 * input, and BoxCloser calls typeKeys from a timer. Because xdotool hands the input to the X
 * server, the caller must let Qt process events before looking for the effect.
 */
#include "display_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace testing_support {

namespace {

// A failure, including no end within ten seconds, marks the test failed but does not stop it. The
// caller then gets an empty string, which motifHints reads as no hints.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ' ' << arguments.join(u' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

bool MotifHints::allows(unsigned function) const
{
    if (!present || !(flags & Functions))
        return true;
    // With FuncAll the bits listed are the ones taken away.
    const bool listed = functions & function;
    // Functions 0x24 is FuncMove and FuncClose without FuncAll, so close is allowed and minimise
    // is not. 0x21 is FuncAll with FuncClose, so close is the one refused.
    return (functions & FuncAll) ? !listed : listed;
}

QString MotifHints::text() const
{
    if (!present)
        return QStringLiteral("none");
    return QStringLiteral("flags 0x%1 functions 0x%2 decorations 0x%3")
        .arg(flags, 0, 16).arg(functions, 0, 16).arg(decorations, 0, 16);
}

MotifHints motifHints(const QWidget* window)
{
    MotifHints hints;
    const QString id = QStringLiteral("0x") + QString::number(window->window()->winId(), 16);
    const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_MOTIF_WM_HINTS")});
    // _MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x2e, 0x0, 0x0
    const qsizetype eq = out.indexOf(u'=');
    // Without a value to read, present stays false and allows() says yes to everything, so
    // expectNoCloseBoxAskedFor fails.
    if (eq < 0)
        return hints;
    const QStringList values = out.mid(eq + 1).split(u',', Qt::SkipEmptyParts);
    if (values.size() < 3)
        return hints;
    bool ok = true;
    // Base 0 makes toUInt accept the 0x prefix: "0x24" gives 36.
    hints.flags = values.at(0).trimmed().toUInt(&ok, 0);
    hints.functions = values.at(1).trimmed().toUInt(&ok, 0);
    hints.decorations = values.at(2).trimmed().toUInt(&ok, 0);
    hints.present = ok;
    return hints;
}

void expectNoCloseBoxAskedFor(const QWidget* window)
{
    const MotifHints hints = motifHints(window);
    SCOPED_TRACE(hints.text().toStdString());
    EXPECT_FALSE(hints.allows(MotifHints::FuncClose));
    EXPECT_FALSE(hints.allows(MotifHints::FuncMinimize));
    EXPECT_FALSE(hints.allows(MotifHints::FuncMaximize));
}

bool showOnDisplay(QWidget* window)
{
    window->show();
    // The focus matters because typeKeys names no window: the keys go to whichever one has it.
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

void pointerClick(const QWidget* widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    const QPoint global = widget->mapToGlobal(at);
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void typeKeys(const QString& keys)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

BoxCloser::BoxCloser() : timer_(new QTimer)
{
    timer_->setInterval(20);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Return is held back until the box is the active window, or it would land elsewhere. A
        // box may still be up at the next tick, 20 ms later; last_ keeps it from getting a second
        // Return.
        if (!box || box == last_ || QApplication::activeWindow() != box)
            return;
        last_ = box;
        texts_.append(box->text());
        typeKeys(QStringLiteral("Return"));
    });
    timer_->start();
}

// The lambda uses this and is tied to the timer alone, so deleting the timer is what stops further
// calls.
BoxCloser::~BoxCloser() { delete timer_; }

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    return QTest::qWaitFor(done, milliseconds);
}

} // namespace testing_support
