#include "territorial/form1dose/classifier_search.h"

namespace territorial {

ClassifierSearch::ClassifierSearch(Seek seek) : seek_(std::move(seek)) {}

bool ClassifierSearch::isLetter(QChar c)
{
    return c.unicode() >= 0x0410 && c.unicode() <= 0x044F;
}

bool ClassifierSearch::isMark(QChar c)
{
    return c == u' ' || c == u'"' || c == u',' || c == u'-' || c == u'.';
}

void ClassifierSearch::capitalFirst()
{
    if (!text_.isEmpty())
        text_[0] = text_[0].toUpper();
}

QList<QStringList> ClassifierSearch::typed(const QString& keyText)
{
    QList<QStringList> shown;
    const QChar c = keyText.isEmpty() ? QChar() : keyText.at(0);
    if (keyText.size() == 1 && isLetter(c)) {
        text_.append(c.toLower());
        capitalFirst();
    } else if (keyText.size() == 1 && isMark(c)) {
        if (!text_.isEmpty())
            text_.append(c);
    } else {
        const bool latin = keyText.size() == 1 && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'));
        shown.append(latin ? QStringList{QStringLiteral("Недопустимый символ!"), QStringLiteral("Перейдите на Русский!")}
                           : QStringList{QStringLiteral("Недопустимый символ!")});
    }
    shown.append(seekText());
    return shown;
}

QList<QStringList> ClassifierSearch::backspace()
{
    text_.chop(1);
    return seekText();
}

QList<QStringList> ClassifierSearch::deleted(const QString& editedBoxText)
{
    text_ = editedBoxText.trimmed();
    capitalFirst();
    return seekText();
}

QList<QStringList> ClassifierSearch::seekText()
{
    if (text_.isEmpty() || seek_(prefixOf(text_)))
        return {};
    text_.chop(1);
    // The shortened text began a name before; after a Delete it may not, and the
    // list then stands on its first row.
    if (text_.isEmpty() || !seek_(prefixOf(text_)))
        seek_(QString());
    return {{QStringLiteral("Образец не найден!")}};
}

} // namespace territorial
