#pragma once

#include <QWidget>

namespace dbf {
class Table;
}

namespace kit {
class FieldBinder;
}

namespace territorial {

// The personnel dose summary of section 3: head counts, collective doses and
// dose-band counts of groups A and B, bound to the passport's card row (each
// stored as its box is left, without a check), with totals and mean doses
// worked out once, as the page opens.
class PersonnelPage : public QWidget {
    Q_OBJECT
public:
    PersonnelPage(dbf::Table& common, bool editable, QWidget* parent = nullptr);
};

// A number for a read-only box: nothing at zero.
QString shownNumber(double value, int decimals);

} // namespace territorial
