#pragma once

#include "kit/form.h"

namespace territorial {

// "Предупреждение": the means shown in red are too high. Reads and writes nothing.
class MdosAttForm : public kit::Form {
    Q_OBJECT
public:
    explicit MdosAttForm(QWidget* parent = nullptr);
};

void mdos_att(QWidget* parent = nullptr);

} // namespace territorial
