#pragma once

#include "dbf/table.h"
#include "kit/form.h"

class QTabWidget;

namespace territorial {

struct State;

// "3. Дозы облучения граждан за счет деятельности организации" of a medical
// organisation: the personnel summary and, read-only, the medical exposure
// summary that form 3-DOZ writes. Opening makes sure the passport has its
// met_dosf row and brings its total of procedures up to date, on an archived
// passport too.
class EdtP3mnForm : public kit::Form {
    Q_OBJECT
public:
    EdtP3mnForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }

private:
    QWidget* medicalPage();

    dbf::Table common_;
    dbf::Table metDosf_;
    QTabWidget* pages_ = nullptr;
};

void edt_p3mn(State& state, const QString& dbfDir);

} // namespace territorial
