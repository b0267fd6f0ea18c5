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

bool adminPasswordAccepted(const kit::AdminPassword& admin, QString& g_pass)
{
    const bool set = admin.isSet();
    const bool matches = set && admin.matches(g_pass);
    g_pass.fill(QChar(u'\0'));
    g_pass.clear();
    if (!set) {
        SayOk(u"Пароль администратора не установлен!", u" ",
              u"Установите его программой admin-password в папке программы.");
        return false;
    }
    if (!matches) {
        SayOk(u"Неверный пароль! В доступе отказано!");
        return false;
    }
    return true;
}

} // namespace shared
