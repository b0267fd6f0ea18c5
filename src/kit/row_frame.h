#pragma once

#include <QGroupBox>

class QPushButton;

namespace kit {

class Form;
class RowGrid;

// The frame "Запись:" of a row editor with its buttons "Добавить" (object name
// "add") and "Удалить" ("delete"), acting on the grid in front. "Удалить" is
// enabled while that grid stands on a row. The frame is hidden while no grid is
// in front (a page of other inputs) and for good on a read-only passport.
class RowFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit RowFrame(Form& form, QWidget* parent = nullptr);

    // The grid the buttons act on; nullptr: none (the frame hides).
    void setGrid(RowGrid* grid);
    RowGrid* grid() const { return grid_; }
    void setEditable(bool editable);
    // Enables "Удалить" by the grid's current row.
    void refresh();

private:
    RowGrid* grid_ = nullptr;
    bool editable_ = true;
    QPushButton* add_;
    QPushButton* delete_;
    QMetaObject::Connection watch_;
};

} // namespace kit
