#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace dbf {
class Table;
}
namespace shared {
class Catalogue;
}

namespace territorial {

// The figures of a passport that its drafted conclusion quotes.
struct ConclusionFigures {
    struct Accident {
        QDate date; // null: not given
        QString extract;
    };

    QString year; // report year, four characters
    bool medical = false;
    // Persons of groups A and B in the bands over 20 to 50 and over 50 mSv.
    double prs_a6 = 0, prs_a7 = 0, prs_b6 = 0, prs_b7 = 0;
    double pers_a = 0, pers_b = 0; // head counts
    double col_a = 0, col_b = 0;   // collective doses, man-Sv
    // The public of the observation zone.
    double popl = 0, col_popl = 0, popl_1 = 0;
    // A medical organisation's patients: procedures (fpr_1 to fpr_6) and their collective dose.
    double procedures = 0, sum_dos = 0;
    QList<Accident> accidents; // in the accident table's order
};

// Reads the figures of a passport: the card from the current row of `card`, the
// rest from the tables of the other sections through the catalogue. A table the
// folder does not have yet counts as one without rows.
ConclusionFigures conclusionFigures(const shared::Catalogue& catalogue, const dbf::Table& card, const QString& year,
                                    const QString& cod, bool medical);

// The conclusion drafted from the figures, every line ended by a carriage return,
// every figure as Round_1 writes it.
QString generatedConclusion(const ConclusionFigures& figures);

} // namespace territorial
