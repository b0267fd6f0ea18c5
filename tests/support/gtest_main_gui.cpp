#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// Whether one of Qt's pool threads is still alive (it names them so).
bool pooledThreadAlive()
{
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)"))
            return true;
    }
    return false;
}

// The raster engine paints large areas on the global thread pool. Its threads
// are detached: one that has not yet run its thread-exit cleanup when the
// program ends leaves its thread data unfreed, which the leak checker reports
// now and then on a loaded machine. They are stopped and waited for first.
void stopPooledThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(10000);
    while (pooledThreadAlive() && !deadline.hasExpired())
        QThread::msleep(1);
}

} // namespace

int main(int argc, char** argv)
{
    // A plain run of the test program behaves as under ctest: no display, fixed metrics.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    stopPooledThreads();
    return result;
}
