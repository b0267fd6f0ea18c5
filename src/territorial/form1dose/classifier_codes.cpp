#include "territorial/form1dose/classifier_codes.h"

#include "dbf/table.h"

namespace territorial {

QString ChoiceList::codeOf(const QString& text) const
{
    const qsizetype at = names.indexOf(text);
    return at < 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(at + 1, codeWidth, 10, QChar(u'0'));
}

QString ChoiceList::nameOf(const QString& code) const
{
    bool ok = false;
    const int place = code.toInt(&ok);
    if (!ok || code.size() != codeWidth || place < 1 || place > names.size())
        return {};
    return names.at(place - 1);
}

const ChoiceList& arrf10()
{
    static const ChoiceList list{
        {QStringLiteral("Руководители"), QStringLiteral("Специалисты"), QStringLiteral("Другие служащие")}, 1};
    return list;
}

const ChoiceList& arrf11()
{
    static const ChoiceList list{{QStringLiteral("Вице-"),
                                  QStringLiteral("Первый заместитель руководителя"),
                                  QStringLiteral("Заместитель"),
                                  QStringLiteral("Главный"),
                                  QStringLiteral("Ведущий"),
                                  QStringLiteral("Старший"),
                                  QStringLiteral("Младший"),
                                  QStringLiteral("Сменный"),
                                  QStringLiteral("Первый"),
                                  QStringLiteral("Второй"),
                                  QStringLiteral("Третий"),
                                  QStringLiteral("Четвертый"),
                                  QStringLiteral("Помощник руководителя и специалиста"),
                                  QStringLiteral("Старший помощник"),
                                  QStringLiteral("Первый помощник"),
                                  QStringLiteral("Второй помощник"),
                                  QStringLiteral("Третий помощник"),
                                  QStringLiteral("Четвертый помощник"),
                                  QStringLiteral("Пятый помощник"),
                                  QStringLiteral("Сменный помощник"),
                                  QStringLiteral("Групповой"),
                                  QStringLiteral("Бригадный"),
                                  QStringLiteral("Районный"),
                                  QStringLiteral("Участковый"),
                                  QStringLiteral("Горный")},
                                 2};
    return list;
}

const ChoiceList& arrf12()
{
    static const ChoiceList list{{QStringLiteral("Первая"), QStringLiteral("Вторая"), QStringLiteral("Третья"),
                                  QStringLiteral("Четвертая"), QStringLiteral("Пятая"), QStringLiteral("Шестая"),
                                  QStringLiteral("Высшая")},
                                 1};
    return list;
}

namespace {

QString choiceTail(const PostChoice& choice)
{
    return choice.option == PostOption::Derivative ? choice.derivative : choice.qualificationClass;
}

} // namespace

QString professionCode(const dbf::Table& cod_prf)
{
    return cod_prf.text(u"cod") + cod_prf.text(u"c_etks") + cod_prf.text(u"c_okz");
}

QString postCode(const dbf::Table& cod_dlg, const PostChoice& choice)
{
    return cod_dlg.text(u"cod") + cod_dlg.text(u"cat") + cod_dlg.text(u"c_okz") + choice.category + choiceTail(choice);
}

QString splitCode(const QString& code)
{
    const QString six = code.left(6);
    return six.left(1) + u' ' + six.mid(1, 4) + u' ' + six.mid(5, 1);
}

QString professionDisplay(const dbf::Table& cod_prf)
{
    return splitCode(cod_prf.text(u"cod")) + u' ' + cod_prf.text(u"c_etks") + u' ' + cod_prf.text(u"c_okz");
}

QString postDisplay(const dbf::Table& cod_dlg, const PostChoice& choice)
{
    return splitCode(cod_dlg.text(u"cod")) + u' ' + cod_dlg.text(u"cat") + u' ' + cod_dlg.text(u"c_okz") + u' '
           + choice.category + u' ' + choiceTail(choice);
}

PostCodeParts readPostCode(const QString& cod_f)
{
    // Trailing blanks only: a classifier part left blank keeps its place.
    QString code = cod_f;
    while (code.endsWith(u' '))
        code.chop(1);
    PostCodeParts parts;
    parts.category = code.mid(11, 1);
    parts.derivative = code.size() == 14;
    parts.choice = parts.derivative ? code.right(2) : code.right(1);
    return parts;
}

} // namespace territorial
