/*
 * Stores memo texts in numbered blocks, where a block number times the block size gives the file
 * offset and block 0 stands for an empty memo. Opening settles the kind and block size that every
 * later offset is computed from, so reading and writing need an open file. A write measures the
 * room of the old memo by reading it back, then either overwrites it in place or appends whole
 * blocks and moves the next-free pointer. Reads compare offsets and lengths with the present file
 * size first, and failures leave as Error carrying the path.
 */
#include "dbf/memo_file.h"

#include "dbf/file_gate.h"
#include "dbf/error.h"

#include <QtEndian>

#include <unistd.h>

namespace dbf {
namespace {

constexpr qint64 kHeaderSize = 512;
constexpr int kDbtBlock = 512;
constexpr char kDbtEnd = 0x1A;

// For n >= 0 and unit > 0: roundUp(108, 64) is 128, and an exact multiple stays as it is.
qint64 roundUp(qint64 n, qint64 unit) { return (n + unit - 1) / unit * unit; }

} // namespace

// For an .fpt the block size is a divisor and is stored in 16 bits, so it must lie in 1..65535; a
// .dbt ignores it.
void MemoFile::create(const QString& path, Kind kind, int blockSize)
{
    QByteArray header(kHeaderSize, '\0');
    if (kind == Kind::Fpt) {
        // The next-free pointer counts blocks, not bytes: with 64-byte blocks the 512-byte header
        // fills blocks 0 to 7, so the first free one is 8. In a .dbt the header is exactly block
        // 0, hence the 1 below.
        qToBigEndian<quint32>(static_cast<quint32>(roundUp(kHeaderSize, blockSize) / blockSize), header.data());
        qToBigEndian<quint16>(static_cast<quint16>(blockSize), header.data() + 6);
    } else {
        qToLittleEndian<quint32>(1, header.data());
        header[16] = 0x03;
    }
    saveWhole(path, header, QStringLiteral("Не удалось записать мемо-файл"));
}

MemoFile::MemoFile() = default;
MemoFile::MemoFile(MemoFile&&) noexcept = default;
MemoFile& MemoFile::operator=(MemoFile&&) noexcept = default;
MemoFile::~MemoFile() = default;

void MemoFile::open(const QString& path, Kind kind)
{
    // path_ is set before anything can fail, because fail() puts it into the error.
    close();
    path_ = path;
    kind_ = kind;
    auto file = std::make_unique<QFile>(path);
    // Opening a missing file for reading and writing would create it, so its absence has to be
    // noticed first.
    if (!file->exists())
        fail(QStringLiteral("Мемо-файл не найден"));
    // A file that may not be written is still opened for reading; a later write then fails in
    // writeAt.
    if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered) && !file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Error(path_, QStringLiteral("Мемо-файл не открывается: ") + file->errorString(), Error::Cause::System);
    file_ = std::move(file);
    if (size() < kHeaderSize) {
        close();
        fail(QStringLiteral("Мемо-файл короче своего заголовка"));
    }
    char header[8];
    readAt(0, header, sizeof header);
    if (kind == Kind::Fpt) {
        // Block size is a divisor in roundUp and a factor in every offset, so 0 is refused here
        // rather than met later.
        blockSize_ = qFromBigEndian<quint16>(header + 6);
        if (blockSize_ <= 0) {
            close();
            fail(QStringLiteral("Размер блока мемо-файла равен 0"));
        }
    } else {
        blockSize_ = kDbtBlock;
    }
}

bool MemoFile::isOpen() const { return file_ != nullptr; }

void MemoFile::close() { file_.reset(); }

// Asked of the file each time, so blocks just appended count at once. The file must be open, as
// file_ is used without a test.
qint64 MemoFile::size() const { return file_->size(); }

void MemoFile::fail(const QString& message) const { throw Error(path_, message); }

void MemoFile::readAt(qint64 pos, char* out, qint64 n) const
{
    if (!file_->seek(pos) || file_->read(out, n) != n)
        fail(QStringLiteral("Ошибка чтения мемо-файла"));
}

void MemoFile::writeAt(qint64 pos, const QByteArray& bytes)
{
    // Asked before the seek, so a refused write leaves the file's bytes as they were.
    if (const int refused = writeRefused())
        throw Error(path_, QStringLiteral("Ошибка записи мемо-файла: ") + refusalText(refused), Error::Cause::System);
    if (!file_->seek(pos) || file_->write(bytes) != bytes.size())
        throw Error(path_, QStringLiteral("Ошибка записи мемо-файла: ") + file_->errorString(), Error::Cause::System);
}

quint32 MemoFile::fptLength(quint32 block, quint32* type) const
{
    const qint64 pos = qint64(block) * blockSize_;
    const qint64 fileSize = size();
    // The 8-byte head must fit before it is read; this also keeps the subtraction below from going
    // negative.
    if (pos + 8 > fileSize)
        fail(QStringLiteral("Блок %1 за пределами мемо-файла").arg(block));
    char head[8];
    readAt(pos, head, 8);
    const quint32 length = qFromBigEndian<quint32>(head + 4);
    // With 64-byte blocks, block 8 starts at 512; in a 640-byte file its text may be at most 120
    // bytes. The comparison is done in 64 bits, since the stored length can be close to 4 GB.
    if (qint64(length) > fileSize - pos - 8)
        fail(QStringLiteral("Длина мемо в блоке %1 (%2) выходит за пределы мемо-файла").arg(block).arg(length));
    if (type)
        *type = qFromBigEndian<quint32>(head);
    return length;
}

void MemoFile::check(quint32 block) const
{
    if (block == 0)
        return;
    if (kind_ == Kind::Dbt) {
        read(block); // its end is found only by reading it
        return;
    }
    const qint64 pos = qint64(block) * blockSize_;
    // Low block numbers fall inside the header, such as 1 to 7 with 64-byte blocks, and can belong
    // to no memo.
    if (pos < kHeaderSize)
        fail(QStringLiteral("Блок %1 за пределами мемо-файла").arg(block));
    fptLength(block, nullptr);
}

QByteArray MemoFile::read(quint32 block, quint32* type) const
{
    // Set up front because an empty memo and a .dbt store no type; for an .fpt fptLength replaces
    // it.
    if (type)
        *type = kTextType;
    if (block == 0)
        return {};
    const qint64 pos = qint64(block) * blockSize_;
    const qint64 fileSize = size();
    if (pos < kHeaderSize || pos >= fileSize)
        fail(QStringLiteral("Блок %1 за пределами мемо-файла").arg(block));
    if (kind_ == Kind::Fpt) {
        const quint32 length = fptLength(block, type);
        QByteArray data(length, Qt::Uninitialized);
        readAt(pos + 8, data.data(), length);
        return data;
    }
    // dBASE III: the text runs to its 0x1A end mark.
    QByteArray data;
    qint64 at = pos;
    // A memo may run over several blocks, so pieces are collected until the first end mark; the
    // last piece is cut to what the file still holds.
    char chunk[kDbtBlock];
    while (at < fileSize) {
        const qint64 n = std::min<qint64>(kDbtBlock, fileSize - at);
        readAt(at, chunk, n);
        const auto* end = static_cast<const char*>(memchr(chunk, kDbtEnd, static_cast<size_t>(n)));
        if (end) {
            data.append(chunk, end - chunk);
            return data;
        }
        data.append(chunk, n);
        at += n;
    }
    // Reaching the end of the file without a mark is an error, so a text cut short is not returned
    // as if it were whole. fail() does not return, hence no return value here.
    fail(QStringLiteral("Мемо в блоке %1 не закончено (нет 0x1A)").arg(block));
}

// The 8-byte head or the two end marks count towards the blocks used: 510 bytes of .dbt text fill
// one 512-byte block exactly, 511 need two.
QByteArray MemoFile::blockImage(const QByteArray& bytes, quint32 type) const
{
    QByteArray image;
    if (kind_ == Kind::Fpt) {
        image.resize(8);
        qToBigEndian<quint32>(type, image.data());
        qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), image.data() + 4);
        image.append(bytes);
    } else {
        image = bytes;
        image.append(kDbtEnd).append(kDbtEnd);
    }
    return image;
}

// Room is judged by the memo's present length, not by what its blocks once held. In 64-byte blocks
// a 100-byte .fpt memo uses 108 bytes, rounded to 128, so 120 bytes fit; once rewritten with 10
// bytes it offers 56. A result of -1 is below any size and sends write() to append().
qint64 MemoFile::capacityAt(quint32 block) const
{
    if (block == 0)
        return -1;
    const qint64 pos = qint64(block) * blockSize_;
    if (pos < kHeaderSize || pos >= size())
        return -1;
    try {
        const qint64 used = blockImage(read(block), kTextType).size();
        return roundUp(used, blockSize_) - (kind_ == Kind::Fpt ? 8 : 2);
    } catch (const Error&) {
        return -1; // a damaged old memo is not reused
    }
}

quint32 MemoFile::write(quint32 oldBlock, const QByteArray& bytes, quint32 type)
{
    // An empty text takes no block, and the old memo's bytes stay in the file untouched.
    if (bytes.isEmpty())
        return 0;
    // read() stops at the first 0x1A, so a text containing one would come back cut off.
    if (kind_ == Kind::Dbt && bytes.contains(kDbtEnd))
        fail(QStringLiteral("Текст мемо содержит символ 0x1A, который нельзя записать в этот мемо-файл"));
    if (bytes.size() <= capacityAt(oldBlock)) {
        // No padding is written here: bytes of a longer old memo may remain behind the new one,
        // where the length or end mark keeps read() from them. The next-free pointer does not
        // change.
        writeAt(qint64(oldBlock) * blockSize_, blockImage(bytes, type));
        return oldBlock;
    }
    return append(bytes, type);
}

quint32 MemoFile::append(const QByteArray& bytes, quint32 type)
{
    // New blocks go at the end of the file: a damaged next-free pointer may point
    // into memos already there, or far past the end.
    const qint64 endBlock = roundUp(size(), blockSize_) / blockSize_;
    const qint64 firstBlock = roundUp(kHeaderSize, blockSize_) / blockSize_;
    const qint64 start = std::max(endBlock, firstBlock);
    QByteArray image = blockImage(bytes, type);
    const qint64 blocks = roundUp(image.size(), blockSize_) / blockSize_;
    // Both the returned block number and the next-free pointer are 32-bit, so their sum is tested
    // before the narrowing casts.
    if (start + blocks > qint64(0xFFFFFFFFu))
        fail(QStringLiteral("Мемо-файл переполнен"));
    // Filled up to whole blocks, so the file ends on a block boundary and the next append starts
    // right behind.
    image.append(QByteArray(blocks * blockSize_ - image.size(), '\0'));
    writeAt(start * blockSize_, image);
    const auto nextFree = static_cast<quint32>(start + blocks);
    char head[4];
    if (kind_ == Kind::Fpt)
        qToBigEndian<quint32>(nextFree, head);
    else
        qToLittleEndian<quint32>(nextFree, head);
    // Written after the memo itself, so the pointer does not run ahead of the data if that write
    // throws. Just the first four header bytes change; the block size stays.
    writeAt(0, QByteArray(head, 4));
    return static_cast<quint32>(start);
}

void MemoFile::sync()
{
    // flush() hands the bytes to the system and fsync() waits until they are on the disk; either
    // failing is reported.
    if (!file_->flush() || ::fsync(file_->handle()) != 0)
        throw Error(path_, QStringLiteral("Ошибка записи мемо-файла: ") + file_->errorString(), Error::Cause::System);
}

} // namespace dbf
