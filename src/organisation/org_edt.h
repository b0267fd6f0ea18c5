#pragma once

#include "kit/form.h"

#include "dbf/table.h"

class QLineEdit;
class QTabWidget;

namespace kit {
class FieldBinder;
}

namespace organisation {

struct State;

// The card of an organisation-year: its row of common on four pages, every
// edit written straight into the row. Read-only when the year is archived.
class Org_edt : public kit::Form {
    Q_OBJECT
public:
    // `common` is open in year+cod order; the card positions it on gcstrf.
    Org_edt(State& state, dbf::Table& common, const QString& dbfDir, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }

protected:
    bool canLeave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void testOkpo();

    State& state_;
    dbf::Table& common_;
    kit::FieldBinder* binder_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLineEdit* okpo_ = nullptr;
    bool testing_ = false;
};

} // namespace organisation
