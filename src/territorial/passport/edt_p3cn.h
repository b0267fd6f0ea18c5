#pragma once

#include "dbf/table.h"
#include "kit/form.h"

#include <QHash>

class QLineEdit;
class QTabWidget;

namespace kit {
class CheckedBoxes;
class NumberEdit;
}

namespace territorial {

struct State;

// "3. Дозы облучения граждан за счет деятельности организации" of an
// organisation other than a medical one: the personnel summary and the
// population of the observation zone. The population values are working
// copies, written into dose_c when the form is left. No close box.
class EdtP3cnForm : public kit::Form {
    Q_OBJECT
public:
    EdtP3cnForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }

    // The population check of the box being left: the box that must keep (or
    // take) the focus, nullptr when the values pass.
    QWidget* valid_popl(QWidget* left);

protected:
    bool canLeave() override;
    void onLeave() override;

private:
    QWidget* populationPage();
    double value(const char* field) const;
    void set(const char* field, double value);
    void showMean();

    State& state_;
    bool zone_ = false;
    dbf::Table common_;
    dbf::Table doseC_;
    QTabWidget* pages_ = nullptr;
    QHash<QString, kit::NumberEdit*> popl_;
    QLineEdit* mean_ = nullptr;
    kit::CheckedBoxes* checks_ = nullptr;
};

void edt_p3cn(State& state, const QString& dbfDir);

} // namespace territorial
