#include "kit/guard.h"

#include "dbf/error.h"
#include "kit/field_binder.h"
#include "kit/prompts.h"

#include <exception>

namespace kit {

namespace {

void tell(const QStringList& lines)
{
    Prompts::current().message(Prompts::attentionTitle(), lines);
}

} // namespace

bool runGuarded(const std::function<void()>& action)
{
    try {
        FieldBinder::commitFocusedEditor();
        action();
        return true;
    } catch (const dbf::Error& e) {
        tell({e.file().isEmpty() ? QStringLiteral("Ошибка:") : QStringLiteral("Ошибка в файле %1:").arg(e.file()),
              e.message(), QStringLiteral(" "), QStringLiteral("Операция не выполнена.")});
    } catch (const std::exception& e) {
        tell({QStringLiteral("Ошибка программы:"), QString::fromLocal8Bit(e.what()), QStringLiteral(" "),
              QStringLiteral("Операция не выполнена.")});
    } catch (...) {
        tell({QStringLiteral("Неизвестная ошибка программы."), QStringLiteral(" "), QStringLiteral("Операция не выполнена.")});
    }
    return false;
}

} // namespace kit
