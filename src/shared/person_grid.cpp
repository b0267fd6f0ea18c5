#include "shared/person_grid.h"

#include "shared/message_boxes.h"

#include "kit/form_helpers.h"
#include "kit/table_model.h"

#include "dbf/table.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace shared {

PersonGrid::PersonGrid(dbf::Table& persons, const QStringList& keyParts, const QString& header, bool typed,
                       QWidget* form)
    : QObject(form)
    , persons_(persons)
{
    rows_ = new kit::TableModel(persons_, {{QStringLiteral("name"), header, !typed}}, keyParts, this);
    view_ = new QTableView(form);
    view_->setObjectName(QStringLiteral("persons"));
    view_->setModel(rows_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->horizontalHeader()->setStretchLastSection(true);
    kit::nameInput(view_, header.trimmed());
    rows_->follow(view_->selectionModel());
    connect(rows_, &QAbstractItemModel::dataChanged, this, [this] {
        const qint64 recno = persons_.recno();
        rows_->reload();
        if (persons_.goTo(recno))
            rows_->showCurrent();
    });
    connect(rows_, &kit::TableModel::currentRecordChanged, this, [this] { applyEnabling(); });
    count_ = new QLineEdit(form);
    count_->setObjectName(QStringLiteral("num_recf1"));
    count_->setEnabled(false);
    count_->setText(QString::number(size()));
}

void PersonGrid::setPersonButtons(QPushButton* remove, QPushButton* edit)
{
    remove_ = remove;
    edit_ = edit;
    applyEnabling();
}

void PersonGrid::reload()
{
    rows_->reload();
    count_->setText(QString::number(size()));
}

int PersonGrid::size() const
{
    return rows_->rowCount();
}

void PersonGrid::standOnRow(int row)
{
    if (size() == 0) {
        persons_.goTo(0);
        view_->setCurrentIndex({});
    } else {
        row = qBound(0, row, size() - 1);
        persons_.goTo(rows_->recnoAt(row));
        view_->setCurrentIndex(rows_->index(row, 0));
    }
    applyEnabling();
}

int PersonGrid::currentRow() const
{
    return view_->currentIndex().row();
}

void PersonGrid::applyEnabling()
{
    const bool onPerson = view_->currentIndex().isValid() && persons_.recno() > 0 && !persons_.eof();
    for (QPushButton* b : {remove_.data(), edit_.data()})
        if (b)
            b->setEnabled(onPerson);
}

bool PersonGrid::namesFilled()
{
    for (int row = 0; row < size(); ++row) {
        persons_.goTo(rows_->recnoAt(row));
        if (persons_.trimmedText(u"name").trimmed().isEmpty()) {
            SayOk(u"Не заполнено поле в таблице!");
            view_->setCurrentIndex(rows_->index(row, 0));
            view_->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace shared
