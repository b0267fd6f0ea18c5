#include <QApplication>
#include <QFile>
#include <QFont>
#include <gtest/gtest.h>

#include <cstring>

// The main of the tests on a real display: the xcb platform on the display that
// the ctest fixture started (its number in the build folder), or on $DISPLAY
// when run by hand.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            // The build lists the cases without any display.
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    QFile session(QStringLiteral(RADPASS_BINARY_DIR "/display-session/display"));
    if (session.open(QIODevice::ReadOnly))
        qputenv("DISPLAY", session.readAll().trimmed());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no display: run through ctest, or start one with tests/support/display_session\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
