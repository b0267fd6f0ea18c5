#pragma once

#include <QByteArray>
#include <QString>

namespace kit {

class ProgramFolder;

// The administrator password of an installation: a salted PBKDF2 hash in an INI
// file of the program folder, outside `dbf` so that a restore of the tables
// leaves it alone. There is no built-in password: until one is set nothing
// matches.
class AdminPassword {
public:
    explicit AdminPassword(QString file);
    static AdminPassword of(const ProgramFolder& folder);
    static QString fileName() { return QStringLiteral("admin.key"); }

    QString file() const { return file_; }
    bool isSet() const;
    // False when no password is set and for the empty entry.
    bool matches(const QString& entry) const;
    // Stores a new password with a fresh random salt; throws PasswordError when
    // the password is empty or the file cannot be written.
    void set(const QString& password, int iterations = defaultIterations);

    static constexpr int defaultIterations = 200000;

    // PBKDF2 with HMAC-SHA256 (RFC 8018), `length` bytes; the file keeps 32 of them.
    static QByteArray derivedKey(const QByteArray& password, const QByteArray& salt, int iterations, int length = 32);

private:
    QString file_;
};

} // namespace kit
