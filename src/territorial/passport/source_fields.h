#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFormLayout;
class QVBoxLayout;
class QWidget;

namespace dbf {
class Table;
}

namespace kit {
class FieldBinder;
class Form;
}

namespace territorial {

class EquipmentRegister;

// The body of a source card: the heading line, the kind's and the unit's names,
// the boxes bound to the source's fields, and at the foot "Удаление" (only on an
// editable passport) and the exit button.
class SourceFields {
public:
    SourceFields(kit::Form& card, QVBoxLayout& layout, dbf::Table& source, EquipmentRegister& reg);

    void text(const char* field, const QString& caption);
    void date(const char* field, const QString& caption);
    void number(const char* field, int width, const QString& caption);
    // A value as mantissa and power of ten, two boxes with "E" between them.
    void power(const char* mantissa, const char* power, const QString& caption);
    // A nuclide from the catalogue, or typed.
    void nuclide(const char* field, dbf::Table& catalogue, const QString& caption);
    // Shows the values, on a read-only passport disabled, and adds the foot.
    void finish(std::function<void()> removeSource);

private:
    void add(QWidget* input, const char* field, const QString& caption);

    kit::Form& parent_;
    QVBoxLayout& layout_;
    EquipmentRegister& reg_;
    kit::FieldBinder& binder_;
    QFormLayout& boxes_;
};

// The catalogue's nuclides in the order of its index.
QStringList nuclideNames(dbf::Table& catalogue);

} // namespace territorial
