#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace dbf {

// The memo file of a table: FoxPro .fpt (blocks with a type and length header,
// big-endian header fields) or dBASE III .dbt (512-byte blocks, text ended by
// 0x1A 0x1A). Block numbers and lengths are checked against the file before use.
class MemoFile {
public:
    enum class Kind { Fpt, Dbt };
    static constexpr int kDefaultBlockSize = 64;
    static constexpr quint32 kTextType = 1;

    // Writes an empty memo file (header only), replacing any file of that name.
    static void create(const QString& path, Kind kind, int blockSize = kDefaultBlockSize);

    MemoFile();
    MemoFile(MemoFile&&) noexcept;
    MemoFile& operator=(MemoFile&&) noexcept;
    ~MemoFile();

    // Opens and validates the header; throws Error naming the file.
    void open(const QString& path, Kind kind);
    bool isOpen() const;
    void close();
    const QString& path() const { return path_; }
    Kind kind() const { return kind_; }
    int blockSize() const { return blockSize_; }

    // The stored bytes of the memo starting at a block (0: empty), and its block type.
    QByteArray read(quint32 block, quint32* type = nullptr) const;
    // Throws as read() would when the memo at a block does not lie wholly in the
    // file, without reading its text where the file says its length.
    void check(quint32 block) const;
    // Stores the bytes, in the old memo's blocks when they fit, otherwise at the end
    // of the file; writes the block, then the header's next-free pointer. Returns the
    // block number to put in the row (0 for an empty text).
    quint32 write(quint32 oldBlock, const QByteArray& bytes, quint32 type = kTextType);
    // Makes what was written durable (before the file is renamed into place).
    void sync();

private:
    quint32 append(const QByteArray& bytes, quint32 type);
    // The length in an .fpt block's head, checked against the file.
    quint32 fptLength(quint32 block, quint32* type) const;
    QByteArray blockImage(const QByteArray& bytes, quint32 type) const;
    qint64 capacityAt(quint32 block) const;
    qint64 size() const;
    void readAt(qint64 pos, char* out, qint64 n) const;
    void writeAt(qint64 pos, const QByteArray& bytes);
    [[noreturn]] void fail(const QString& message) const;

    QString path_;
    Kind kind_ = Kind::Fpt;
    int blockSize_ = kDefaultBlockSize;
    std::unique_ptr<QFile> file_;
};

} // namespace dbf
