#include "shared/message_boxes.h"

#include "kit/admin_password.h"
#include "kit/prompts.h"

namespace shared {

void sayOkLines(const QStringList& lines)
{
    kit::Prompts::current().message(kit::Prompts::attentionTitle(), lines);
}

bool sayYNLines(const QStringList& lines)
{
    return kit::Prompts::current().question(kit::Prompts::attentionTitle(), lines);
}

void PassWord(QString& g_pass)
{
    g_pass = kit::Prompts::current().password(QStringLiteral("Ввод пароля администратора"),
                                              QStringLiteral("Введите пароль"));
}

bool adminPasswordAccepted(const kit::AdminPassword& admin, const QString& g_pass)
{
    if (!admin.isSet()) {
        SayOk(u"Пароль администратора не установлен!", u" ",
              u"Установите его программой admin-password в папке программы.");
        return false;
    }
    if (!admin.matches(g_pass)) {
        SayOk(u"Неверный пароль! В доступе отказано!");
        return false;
    }
    return true;
}

} // namespace shared
