#include "kit/failure.h"

#include "dbf/error.h"
#include "kit/archive_error.h"
#include "kit/folder_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Whatever layer threw, the guard names the file and says what went wrong.
TEST(Failure, WordsWhatEachLayerThrows)
{
    using Kind = kit::Failure::Kind;
    const struct {
        const char* what;
        std::function<void()> action;
        Kind kind;
        QString text;
        QString firstLine;
    } cases[] = {
        {"table store", [] { throw dbf::Error(QStringLiteral("dbf/serv.dbf"), QStringLiteral("файл поврежден")); },
         Kind::File, QStringLiteral("dbf/serv.dbf: файл поврежден"), QStringLiteral("Ошибка в файле dbf/serv.dbf:")},
        {"folder", [] { throw kit::FolderError(QStringLiteral("tmp"), QStringLiteral("не удалось очистить папку")); },
         Kind::File, QStringLiteral("tmp: не удалось очистить папку"), QStringLiteral("Ошибка в файле tmp:")},
        {"archive without a name", [] { throw kit::ArchiveError(QString(), QStringLiteral("архиватор 7za прерван")); },
         Kind::File, QStringLiteral("архиватор 7za прерван"), QStringLiteral("Ошибка:")},
        {"program", [] { throw std::runtime_error("boom"); }, Kind::Program, QStringLiteral("boom"),
         QStringLiteral("Ошибка программы:")},
        {"not an exception", [] { throw 7; }, Kind::Unknown, QStringLiteral("Неизвестная ошибка программы."),
         QStringLiteral("Неизвестная ошибка программы.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<kit::Failure> failure = kit::Failure::of(c.action);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, c.kind);
        EXPECT_EQ(failure->text, c.text);
        EXPECT_EQ(failure->lines().first(), c.firstLine);
        EXPECT_EQ(failure->lines().last(), QStringLiteral("Операция не выполнена."));
    }
    EXPECT_FALSE(kit::Failure::of([] {}));
}

} // namespace
