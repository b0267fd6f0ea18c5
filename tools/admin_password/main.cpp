// admin-password: sets or changes the administrator password of the program
// folder it lives in (or of the folder given as its one argument).

#include "kit/admin_password.h"
#include "kit/password_error.h"
#include "kit/program_folder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

void say(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// One line from stdin; on a terminal the typing is not echoed.
bool readSecret(const QString& prompt, QString& out)
{
    say(prompt);
    termios saved{};
    const bool tty = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    bool got = false;
    for (int c; (c = std::fgetc(stdin)) != EOF;) {
        got = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    if (tty) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        say(QStringLiteral("\n"));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    out = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
    return got;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() > 1) {
        say(QStringLiteral("Вызов: admin-password [папка программы]\n"));
        return 2;
    }
    const kit::ProgramFolder folder = args.isEmpty() ? kit::ProgramFolder::ofExecutable() : kit::ProgramFolder(args.front());
    kit::AdminPassword admin = kit::AdminPassword::of(folder);

    if (admin.isSet()) {
        QString current;
        if (!readSecret(QStringLiteral("Текущий пароль администратора: "), current) || !admin.matches(current)) {
            say(QStringLiteral("Неверный пароль! Пароль не изменен.\n"));
            return 1;
        }
    }
    QString first, second;
    if (!readSecret(QStringLiteral("Новый пароль администратора: "), first)
        || !readSecret(QStringLiteral("Повторите новый пароль: "), second)) {
        say(QStringLiteral("Ввод прерван. Пароль не изменен.\n"));
        return 1;
    }
    if (first.isEmpty()) {
        say(QStringLiteral("Пустой пароль не допускается. Пароль не изменен.\n"));
        return 1;
    }
    if (first != second) {
        say(QStringLiteral("Пароли не совпадают. Пароль не изменен.\n"));
        return 1;
    }
    try {
        admin.set(first);
    } catch (const kit::PasswordError& e) {
        say(e.text() + u'\n');
        return 1;
    }
    say(QStringLiteral("Пароль администратора установлен (%1).\n").arg(admin.file()));
    return 0;
}
