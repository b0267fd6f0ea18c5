#pragma once

#include "territorial/shell/state.h"

#include "kit/work_form.h"

#include <QStringList>

class QStatusBar;

namespace territorial {

// The integrity-check form: shown once by the start, it runs the check as it
// is first shown and then closes itself; the user can neither close nor move it.
class F_InitD : public kit::WorkForm {
    Q_OBJECT
public:
    // startFailure: the message of a table that the start could not use before
    // the check (serv, serv_C); when given it is reported instead of the walk.
    F_InitD(State& state, QString dbfFolder, QStringList startFailure, QStatusBar* statusBar, QWidget* parent = nullptr);

    // The check itself, without the form: sets idate, gncurryear and gm3, shows
    // the failure through SayOk, and resets the working passport on success.
    static void check(State& state, const QString& dbfFolder, const QStringList& startFailure);
};

} // namespace territorial
