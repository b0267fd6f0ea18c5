#pragma once

#include "shared/staff_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace organisation {

// What the staff of form 1-DOZ and the citizens of form 2-DOZ do differently in
// their one list and one editor. The person table is opened by its own name and
// handed to both forms, so the same code serves either.
struct PersonKind {
    QString table; // "person" or "person_a"
    bool professions = false; // the staff's pers_1 rows
    bool documents = false;   // the citizens' kind of document and exposure

    // The list.
    QString listCaption;
    QString listTitle; // above the grid; empty: none
    QString gridHeader;
    QString recordLabel; // before the record buttons; empty: none
    QString listExit;
    QString listExitTip;
    // A name is typed in the grid on an archived organisation-year too.
    bool gridTypedWhenArchived = false;
    QString numbersTaken;
    QVariantMap newRow; // the defaults of a new row

    // The editor.
    QString editorCaption;
    QString editorTitle;
    QString nameLabel;
    QString groupLabel;
    QStringList groups;
    QStringList statuses;
    QStringList statusTips;
    QStringList kindTips;
    // A "." in a name: the text shown, and whether the box refuses it.
    QString dotInName;
    bool dotRefused = false;
    // The age warnings, in the order they are made, and the lines of each.
    QList<shared::AgeWarning> ageOrder;
    QStringList under18;
    QStringList over70;
    QStringList over90;
};

const PersonKind& staffKind();
const PersonKind& citizenKind();

} // namespace organisation
