#pragma once

#include "kit/form.h"

namespace dbf {
class Table;
}

namespace territorial {

// "Организация (предприятие)": fields of the card row the table stands on, read-only.
class DetailOForm : public kit::Form {
    Q_OBJECT
public:
    explicit DetailOForm(const dbf::Table& common, QWidget* parent = nullptr);
};

void Detail_o(const dbf::Table& common, QWidget* parent);

} // namespace territorial
