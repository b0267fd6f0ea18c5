#pragma once

#include "kit/form.h"

#include "dbf/table.h"

class QLineEdit;
class QTabWidget;

namespace kit {
class FieldBinder;
}

namespace territorial {

struct State;

// "Общие сведения об организации": the card of the working passport, its row of
// common on seven pages. Closes only through its exit button, which refuses an
// empty short name and warns of an invalid OKPO code. The register's short name
// of the passport is not touched.
class EdtP01o : public kit::Form {
    Q_OBJECT
public:
    EdtP01o(const State& state, const QString& dbfFolder, QWidget* parent = nullptr);
    ~EdtP01o() override;

protected:
    bool canLeave() override;

private:
    QWidget* bound(QWidget* editor, const QString& field);
    // Warns of an invalid code; the code stays as typed.
    void checkOkpo(const QString& code);

    const State& state_;
    dbf::Table common_;
    kit::FieldBinder* binder_ = nullptr;
    QTabWidget* pages_ = nullptr;
};

// Opens the card modally.
void edt_p01o(const State& state, const QString& dbfFolder);

} // namespace territorial
