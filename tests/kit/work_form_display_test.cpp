#include "kit/work_form.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The form's lines are on screen while its work runs: a window the work starts
// in before it is painted shows one flat colour (black under X) all along.
TEST(WorkFormOnDisplay, ItsLinesAreOnScreenWhileTheWorkRuns)
{
    kit::WorkForm* shown = nullptr;
    int colours = 0;
    kit::WorkForm form(QStringLiteral("work"), QStringLiteral("Инициализация программы"),
        {QStringLiteral("Проверка целостности"), QStringLiteral("базы данных")}, [&] {
            const QImage image = QGuiApplication::primaryScreen()->grabWindow(shown->winId()).toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    seen.insert(image.pixel(x, y));
            colours = int(seen.size());
        });
    shown = &form;
    form.exec();
    EXPECT_GT(colours, 2) << "the form was not painted before its work began";
}

} // namespace
