#pragma once

#include "dbf/field.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace dbf {

// Where each field of a table lies inside a record (offset 0 is the deletion flag).
struct RecordLayout {
    QList<Field> fields;
    QList<int> offsets;
    int recordLength = 0;

    // Fields stored one after the other behind the deletion flag.
    static RecordLayout of(const QList<Field>& fields);
    int indexOf(QStringView name) const; // -1 when missing
};

// An index key expression of the small xBase subset the catalogues use:
// field names joined by `+`, DTOS(d), STR(n[,w[,d]]), LEFT, RIGHT, SUBSTR, UPPER,
// ALLTRIM, LTRIM, RTRIM/TRIM, string literals and parentheses.
//
// Keys are built straight from the record's bytes (Windows-1251) and compared as
// bytes, so they have a fixed width: a shorter result is padded with blanks.
class KeyExpression {
public:
    // Throws Error naming the expression and the position where it fails, or the
    // field that the table does not have.
    static KeyExpression parse(const QString& text, const RecordLayout& layout);

    KeyExpression();
    KeyExpression(const KeyExpression&);
    KeyExpression& operator=(const KeyExpression&);
    KeyExpression(KeyExpression&&) noexcept;
    KeyExpression& operator=(KeyExpression&&) noexcept;
    ~KeyExpression();

    static constexpr int kMaxWidth = 240; // no key is wider

    const QString& text() const { return text_; }
    int width() const { return width_; }

    // The key of a record: exactly width() bytes.
    QByteArray evaluate(const char* record) const;
    void evaluateInto(const char* record, char* key) const;
    // Whether two images of a record may give different keys (they differ in a
    // field the expression reads).
    bool differs(const char* before, const char* after) const;

    // Widths of the top-level `+` terms, so that a key can be put together from
    // parts, each padded to its term's width.
    const QList<int>& termWidths() const { return termWidths_; }
    // True when the key is a number or a date rather than text: the parts of a
    // sought key are then converted, not padded.
    bool isNumeric() const { return numeric_; }
    // A sought value in the index's byte form: text parts padded to their terms,
    // a numeric key encoded as the index encodes it.
    QByteArray keyFromParts(const QStringList& parts) const;

    // Text in the bytes keys are made of.
    static QByteArray encodeText(QStringView text);

    struct Node;

private:
    QString text_;
    int width_ = 0;
    bool numeric_ = false;
    bool plain_ = false;
    QList<std::pair<int, int>> spans_; // offset and width of every field read
    QList<int> termWidths_;
    std::shared_ptr<const Node> root_;
};

// Windows-1251 upper case of one byte (Latin and Cyrillic letters).
char upperCp1251(char c);

} // namespace dbf
