#include "kit/report_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include "../report/pdf_text.h"

#include <gtest/gtest.h>

using kit::ReportLibrary;

namespace {

const QString builtLibrary = QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so");

// A program folder with its dbf folder and, when asked, a library file in it.
struct ProgramFolder {
    QTemporaryDir dir;
    QStringList said;

    explicit ProgramFolder(const QString& library = {})
    {
        QDir(dir.path()).mkpath(QStringLiteral("dbf"));
        if (!library.isEmpty()) {
            EXPECT_TRUE(QFile::copy(library, file(QStringLiteral("dbf/") + ReportLibrary::fileName())));
        }
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    ReportLibrary::SayOk sayOk()
    {
        return [this](const QStringList& lines) { said.append(lines.join(u'\n')); };
    }
};

TEST(ReportLibrary, WithoutTheFileNothingIsBoundAndAPrintSaysSo)
{
    ProgramFolder folder;
    ReportLibrary library(kit::ProgramFolder(folder.dir.path()), folder.sayOk());
    EXPECT_FALSE(library.bind());
    EXPECT_TRUE(folder.said.isEmpty()); // nothing shown at start
    EXPECT_NE(library.RunRep(QStringLiteral("dbf\\psp_md.sab"), 1), 0);
    EXPECT_NE(library.RunDial(QStringLiteral("wrk\\wrk_pr7.sab"), 1), 0);
    ASSERT_EQ(folder.said.size(), 2);
    EXPECT_TRUE(folder.said[0].startsWith(u"Печать недоступна")) << folder.said[0].toStdString();
}

TEST(ReportLibrary, AFileThatIsNoLibraryIsNotBound)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("dbf/") + ReportLibrary::fileName(), "not a library");
    ReportLibrary library(kit::ProgramFolder(folder.dir.path()), folder.sayOk());
    EXPECT_FALSE(library.bind());
    EXPECT_NE(library.RunRep(QStringLiteral("dbf\\psp_md.sab"), 1), 0);
    ASSERT_EQ(folder.said.size(), 1);
    EXPECT_TRUE(folder.said[0].contains(u"не загружена")) << folder.said[0].toStdString();
}

TEST(ReportLibrary, BoundLibraryNamesAMissingTemplate)
{
    ProgramFolder folder(builtLibrary);
    ReportLibrary library(kit::ProgramFolder(folder.dir.path()), folder.sayOk());
    ASSERT_TRUE(library.bind());
    library.setPdfOutput(folder.file(QStringLiteral("out.pdf")));
    EXPECT_NE(library.RunRep(QStringLiteral("dbf\\nope.sab"), 1), 0);
    ASSERT_EQ(folder.said.size(), 1);
    EXPECT_EQ(folder.said[0], QStringLiteral("Отчет не напечатан.\nНе найден шаблон отчета dbf\\nope.sab"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("out.pdf"))));
}

// The template is found relative to the program folder, whatever the case of its name.
TEST(ReportLibrary, BoundLibraryPrintsATemplateToPdf)
{
    ProgramFolder folder(builtLibrary);
    folder.write(QStringLiteral("dbf/proba.sab"), QStringLiteral("<p>Проба печати</p>").toUtf8());
    ReportLibrary library(kit::ProgramFolder(folder.dir.path()), folder.sayOk());
    ASSERT_TRUE(library.bind());
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    library.setPdfOutput(pdf);
    EXPECT_EQ(library.RunRep(QStringLiteral("dbf\\Proba.sab"), 1), 0);
    EXPECT_TRUE(folder.said.isEmpty()) << folder.said.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    const QString text = pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(u"Проба печати")) << text.toStdString();
}

// Mode 1 without a PDF file set: the preview, closed here as the user would.
TEST(ReportLibrary, ModeOneShowsThePreview)
{
    ProgramFolder folder(builtLibrary);
    folder.write(QStringLiteral("dbf/proba.sab"),
                 QStringLiteral("<html><head><title>Список проб</title></head><body><p>Проба</p></body></html>").toUtf8());
    ReportLibrary library(kit::ProgramFolder(folder.dir.path()), folder.sayOk());
    ASSERT_TRUE(library.bind());
    bool shown = false;
    QString caption;
    bool pageWidth = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&]() {
        // Once the preview has settled on its first view.
        QTimer::singleShot(0, &guard, [&]() {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == u"pechlibPreview" && top->isVisible()) {
                    shown = QApplication::activeModalWidget() == top;
                    caption = top->windowTitle();
                    if (auto* pages = top->findChild<QPrintPreviewWidget*>())
                        pageWidth = pages->zoomMode() == QPrintPreviewWidget::FitToWidth;
                    qobject_cast<QDialog*>(top)->reject();
                }
            }
        });
    });
    EXPECT_EQ(library.RunRep(QStringLiteral("dbf\\proba.sab"), 1), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Список проб"));
    EXPECT_TRUE(pageWidth);
    EXPECT_TRUE(folder.said.isEmpty()) << folder.said.join(u'\n').toStdString();
}

TEST(ReportLibrary, UnknownModeIsRefused)
{
    ProgramFolder folder(builtLibrary);
    folder.write(QStringLiteral("dbf/proba.sab"), "<p>x</p>");
    ReportLibrary library(kit::ProgramFolder(folder.dir.path()), folder.sayOk());
    ASSERT_TRUE(library.bind());
    library.setPdfOutput(folder.file(QStringLiteral("out.pdf")));
    EXPECT_NE(library.RunRep(QStringLiteral("dbf\\proba.sab"), 7), 0);
    ASSERT_EQ(folder.said.size(), 1);
    EXPECT_TRUE(folder.said[0].contains(u"режим печати 7"));
}

} // namespace
