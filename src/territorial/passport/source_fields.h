#pragma once

#include <QString>
#include <QStringList>

class QFormLayout;
class QWidget;

namespace dbf {
class Table;
}

namespace kit {
class FieldBinder;
}

namespace territorial {

// The boxes of a source card, bound to the source's fields.
class SourceFields {
public:
    SourceFields(kit::FieldBinder& binder, QFormLayout& boxes, QWidget& parent);

    void text(const char* field, const QString& caption);
    void date(const char* field, const QString& caption);
    void number(const char* field, int width, const QString& caption);
    // A value as mantissa and power of ten, two boxes with "E" between them.
    void power(const char* mantissa, const char* power, const QString& caption);
    // A nuclide from the catalogue, or typed.
    void nuclide(const char* field, dbf::Table& catalogue, const QString& caption);

private:
    void add(QWidget* input, const char* field, const QString& caption);

    kit::FieldBinder& binder_;
    QFormLayout& boxes_;
    QWidget& parent_;
};

// The catalogue's nuclides in the order of its index.
QStringList nuclideNames(dbf::Table& catalogue);

} // namespace territorial
