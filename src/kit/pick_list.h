#pragma once

#include "kit/form.h"

#include <QList>
#include <QPair>

class QStandardItemModel;
class QTableView;

namespace kit {

// A list of codes and names to choose one from, closed only by its button (or
// Enter in the list): the code column takes no cursor, the name is read-only.
class PickList : public Form {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString caption;
        QString codeHeader;
        QString nameHeader;
        QString hint;
        QString buttonTip;
    };
    using Row = QPair<QString, QString>; // code, name

    // `chosen` is called with the current row when the button is pressed.
    PickList(const Texts& texts, const QList<Row>& rows, std::function<void(const Row&)> chosen,
             QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }

private:
    void confirm();

    std::function<void(const Row&)> chosen_;
    QTableView* grid_;
    QStandardItemModel* model_;
};

} // namespace kit
