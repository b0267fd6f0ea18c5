#pragma once

#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace territorial {

// The choices of a post put into the dictionary, by the code of each entry: its
// place in the list (two digits for derivative posts, one for the others).
struct ChoiceList {
    QStringList names;
    int codeWidth = 1;

    // The code of a choice box's text, compared with the names as whole texts;
    // any other text gives "0".
    QString codeOf(const QString& text) const;
    // The name a code stands for; empty when it names no entry ("0").
    QString nameOf(const QString& code) const;
};

const ChoiceList& arrf10(); // post categories
const ChoiceList& arrf11(); // derivative posts
const ChoiceList& arrf12(); // qualification classes

// What a post is put in with besides its category.
enum class PostOption { Derivative = 1, QualificationClass = 2 };

struct PostChoice {
    QString category = QStringLiteral("1");
    PostOption option = PostOption::Derivative;
    QString derivative = QStringLiteral("01");
    QString qualificationClass = QStringLiteral("1");
};

// The composite codes (`scodf1`) of the current row of a classifier, its fields
// joined with their stored widths; a post's choices follow.
QString professionCode(const dbf::Table& cod_prf);
QString postCode(const dbf::Table& cod_dlg, const PostChoice& choice);

// "1 2345 6": the six-character code split after its first and fifth characters.
QString splitCode(const QString& code);
// The display forms (`scodf`) of the composite codes of a classifier row.
QString professionDisplay(const dbf::Table& cod_prf);
QString postDisplay(const dbf::Table& cod_dlg, const PostChoice& choice);

// A post's composite code read back from the dictionary: its category and the
// derivative post (a code of 14 characters) or the qualification class.
struct PostCodeParts {
    QString category;
    bool derivative = false;
    QString choice; // the derivative's two digits or the class's one
};
PostCodeParts readPostCode(const QString& cod_f);

} // namespace territorial
