#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace territorial {

// The cells of a row of the earlier form 3-DOZ (dos3o and the tables in its
// layout) and the worksheet's items that fill them: every list lives here.
// Row j 1 to 7 is the body part, kind k 1 to 6 the kind of examination.
class EarlierCells {
public:
    static constexpr int rows = 7;
    static constexpr int kinds = 6;

    static QString fcis(int j);          // fcis_<j>, j 1 to 8
    static QString fcpr(int j, int k);   // fcpr_<j><k>
    static QString fcd(int j, int k);    // fcd_<j><k>
    // The kinds of row 1 with a prophylactic part: fluorography, radiography, other.
    static const QList<int>& prophylacticKinds();
    static QString fcprProphylactic(int k); // fcpr_1<k>1
    static QString fcdProphylactic(int k);  // fcd_1<k>1
    // The eleven cells that are never filled (procedures and doses alike).
    static bool dead(int j, int k);
    // Every stored cell: examinations, procedures, doses and the prophylactic
    // parts (97 names).
    static const QStringList& all();

    // The paper columns of kind k: procedures k + 3, dose k + 9.
    static int procedureColumn(int k) { return k + 3; }
    static int doseColumn(int k) { return k + 9; }

    // The worksheet: page t is kind t, item n of a page is pr<t><n> with its
    // dose per procedure sdpr_<t><n>.
    static int items(int t); // 10, 16, 10, 9, 14, 5
    static QString procedures(int t, int n) { return QStringLiteral("pr%1%2").arg(t).arg(n); }
    static QString dosePerProcedure(int t, int n) { return QStringLiteral("sdpr_%1%2").arg(t).arg(n); }
    // The prophylactic sub-count of the chest item of page t (1, 2, 6).
    static QString prophylactic(int t) { return QStringLiteral("pr%1%2_1").arg(t).arg(1); }
    // The items of page k that go into cell (j, k); none for a dead cell.
    static const QList<int>& itemsOf(int j, int k);
    // The worksheet's examinations of body-part row j that make fcis_j (all
    // kinds but the radionuclide ones): mis<k><j> fields.
    static const QStringList& examinationsOf(int j);
    // Every examinations field of the worksheet.
    static const QStringList& examinationFields();
};

} // namespace territorial
