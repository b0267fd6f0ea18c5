/*
 * Runs the integrity check as the work of a waiting form and leaves its verdict in the State,
 * where gm3 true means that the check did not pass. The constructor packs the check into the
 * form's task; check can also be called without the form.
 */
#include "territorial/shell/f_initd.h"

#include "territorial/shell/integrity_check.h"

#include "shared/message_boxes.h"

#include "kit/status_bar_off.h"

#include <QStatusBar>

namespace territorial {

// The task keeps a reference to state, so the State must outlive the form; the folder and the
// failure lines are moved into it.
F_InitD::F_InitD(State& state, QString dbfFolder, QStringList startFailure, QStatusBar* statusBar, QWidget* parent)
    : kit::WorkForm(QStringLiteral("F_InitD"), QStringLiteral("Инициализация программы"),
          {QStringLiteral("Пожалуйста, подождите!"), QStringLiteral("Идет проверка целостности информации")},
          [&state, dbfFolder = std::move(dbfFolder), startFailure = std::move(startFailure), statusBar] {
              const kit::StatusBarOff off(statusBar);
              // Whatever stops the check, the program goes on with the service pads only.
              try {
                  check(state, dbfFolder, startFailure);
              } catch (...) {
                  // Set before the rethrow, because check clears gm3 at its start and an exception
                  // would otherwise leave it false.
                  state.gm3 = true;
                  throw;
              }
          },
          parent)
{
}

void F_InitD::check(State& state, const QString& dbfFolder, const QStringList& startFailure)
{
    state.idate = QDate::currentDate();
    state.gncurryear = state.idate.year();
    state.gm3 = false;
    // A failure from the start takes the place of the walk, which is then not run at all.
    const QStringList failure = startFailure.isEmpty() ? IntegrityCheck::run(dbfFolder) : startFailure;
    if (!failure.isEmpty()) {
        shared::sayOkLines(failure);
        state.gm3 = true;
    } else {
        Init_vD(state);
    }
}

} // namespace territorial
