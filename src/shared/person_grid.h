#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace dbf {
class Table;
}

namespace kit {
class TableModel;
}

namespace shared {

// The grid of a list of persons (staff, citizens) of one organisation-year, in
// the table's name order, with the count shown under it and the buttons that
// need a current person. The list form lays the pieces out and runs its commands.
class PersonGrid : public QObject {
    Q_OBJECT
public:
    // keyParts: year and code. typed: a name may be typed over in its cell,
    // which moves the row to its place in name order.
    PersonGrid(dbf::Table& persons, const QStringList& keyParts, const QString& header, bool typed, QWidget* form);

    QTableView* view() const { return view_; }
    kit::TableModel* rows() const { return rows_; }
    // The read-only count "Всего" ("num_recf1").
    QLineEdit* count() const { return count_; }

    // Enabled only while the grid stands on a person; `remove` may be none.
    void setPersonButtons(QPushButton* remove, QPushButton* edit);

    // After rows were added or deleted: the rows read again and counted.
    void reload();
    int size() const;
    // The grid and the table's cursor on that row, kept within the rows.
    void standOnRow(int row);
    int currentRow() const;
    // The first person without a name: said, and the grid stands on it. False then.
    bool namesFilled();

private:
    void applyEnabling();

    dbf::Table& persons_;
    kit::TableModel* rows_ = nullptr;
    QTableView* view_ = nullptr;
    QLineEdit* count_ = nullptr;
    QPointer<QPushButton> remove_;
    QPointer<QPushButton> edit_;
};

} // namespace shared
