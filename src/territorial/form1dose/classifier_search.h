#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace territorial {

// The typed search of a classifier list. The form hands it every key of its
// search box; it keeps the search text itself and seeks the list by it.
class ClassifierSearch {
public:
    // Positions the list on the first name (over its first 32 characters, case
    // significant) that begins with the prefix and says whether one does; the
    // empty prefix puts it on its first row.
    using Seek = std::function<bool(const QString& prefix)>;

    explicit ClassifierSearch(Seek seek);

    const QString& text() const { return text_; }
    void clear() { text_.clear(); }

    // One key with the text it types (Backspace and Delete are keys of their own).
    // Gives the message boxes to show, in order.
    QList<QStringList> typed(const QString& keyText);
    QList<QStringList> backspace();
    // Delete edits the box: the search text becomes the box's text as edited.
    QList<QStringList> deleted(const QString& editedBoxText);

    // The letters the search takes: the 64 Cyrillic letters of Windows-1251
    // (192 to 255), Ё and ё not among them.
    static bool isLetter(QChar c);
    // Marks that may follow a letter.
    static bool isMark(QChar c);
    static QString prefixOf(const QString& text) { return text.left(32); }

private:
    QList<QStringList> seekText();
    void capitalFirst();

    Seek seek_;
    QString text_;
};

} // namespace territorial
