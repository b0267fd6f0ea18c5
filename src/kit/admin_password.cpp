#include "kit/admin_password.h"

#include "kit/file_faults.h"
#include "kit/password_error.h"
#include "kit/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>

namespace kit {

namespace {

const QString kSalt = QStringLiteral("admin/salt");
const QString kHash = QStringLiteral("admin/hash");
const QString kIterations = QStringLiteral("admin/iterations");

struct Stored {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    bool valid() const { return salt.size() >= 16 && hash.size() == 32 && iterations > 0; }
};

Stored read(const QString& file)
{
    if (!QFileInfo::exists(file))
        return {};
    QSettings settings(file, QSettings::IniFormat);
    Stored s;
    s.salt = QByteArray::fromBase64(settings.value(kSalt).toString().toLatin1());
    s.hash = QByteArray::fromBase64(settings.value(kHash).toString().toLatin1());
    s.iterations = settings.value(kIterations).toInt();
    return s;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray AdminPassword::derivedKey(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, quint64(length));
}

AdminPassword::AdminPassword(QString file) : file_(std::move(file)) {}

AdminPassword AdminPassword::of(const ProgramFolder& folder)
{
    return AdminPassword(folder.root() + u'/' + fileName());
}

bool AdminPassword::isSet() const
{
    return read(file_).valid();
}

bool AdminPassword::matches(const QString& entry) const
{
    if (entry.isEmpty())
        return false;
    const Stored s = read(file_);
    if (!s.valid())
        return false;
    return sameBytes(derivedKey(entry.toUtf8(), s.salt, s.iterations), s.hash);
}

void AdminPassword::set(const QString& password, int iterations)
{
    if (password.isEmpty())
        throw PasswordError(file_, QStringLiteral("пустой пароль не допускается"));
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray hash = derivedKey(password.toUtf8(), salt, iterations);
    // Created owner-only (a file opened while it was wider could be read through
    // later), written whole beside the old one, then renamed over it.
    const QString pending = file_ + QStringLiteral(".new~");
    QFile::remove(pending);
    QFile out(pending);
    const auto failed = [&](const QString& what) {
        const QString why = out.errorString();
        out.close();
        QFile::remove(pending);
        return PasswordError(file_, what + QStringLiteral(": ") + why);
    };
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw failed(QStringLiteral("не удалось записать пароль администратора"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (out.permissions() & others)
        throw failed(QStringLiteral("не удалось закрыть файл пароля от других пользователей"));
    const QByteArray text = "[admin]\nsalt=\"" + salt.toBase64() + "\"\nhash=\"" + hash.toBase64() + "\"\niterations="
        + QByteArray::number(iterations) + '\n';
    if (out.write(text) != text.size() || !out.flush() || !FileFaults::sync(pending))
        throw failed(QStringLiteral("не удалось записать пароль администратора"));
    out.close();
    if (!FileFaults::rename(pending, file_))
        throw failed(QStringLiteral("не удалось записать пароль администратора"));
}

} // namespace kit
