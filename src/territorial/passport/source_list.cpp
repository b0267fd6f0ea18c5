/*
 * Lists the sealed or open sources of one unit and opens a card for the chosen one. add() and
 * refine() first place the table on a record and then hand over to openCard(), which works on that
 * record, runs the card and brings the grid up to date. The register object carries the unit's key
 * and the current source's number between list, cards and tables.
 */
#include "territorial/passport/source_list.h"

#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/passport/br_cli.h"
#include "territorial/passport/br_opi.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace territorial {

namespace {

// Both arrays are indexed by Kind, so their order must follow the enum: Sealed is 0, Open is 1.
// The required field is also the first grid column, where blankRow() puts the cursor.
const char16_t* const titles[] = {u"Закрытые радионуклидные источники", u"Открытые радионуклидные источники"};
const char16_t* const required[] = {u"type", u"name_i"};

} // namespace

SourceList::SourceList(EquipmentRegister& reg, Kind kind, QWidget* parent)
    : RegisterList(reg, QString::fromUtf16(titles[kind]), parent), kind_(kind)
{
    for (const QString& label : {QStringLiteral("Запись: "), reg_.c_name, reg_.c_name1})
        layout_->addWidget(new QLabel(label, this));
    QList<kit::GridColumn> columns;
    if (kind == Sealed)
        columns = {{QStringLiteral("type"), QStringLiteral("Тип, обозначение источника")},
                   {QStringLiteral("num_f"), QStringLiteral("Заводской номер")}};
    else
        columns = {{QStringLiteral("name_i"), QStringLiteral("Наименование ОРИ")},
                   {QStringLiteral("num_p"), QStringLiteral("Номер паспорта")}};
    // The key fields and the values of unitKey() pair up by position: year, cod, sn, num. add()
    // writes the same four, which is what makes a new record belong to this grid.
    auto* grid = new kit::RowGrid(kind == Sealed ? reg_.w_cli : reg_.w_opi, columns,
                                  {QStringLiteral("year"), QStringLiteral("cod"), QStringLiteral("sn"), QStringLiteral("num")},
                                  reg_.unitKey(), this);
    grid->setObjectName(kind == Sealed ? QStringLiteral("w_cli") : QStringLiteral("w_opi"));
    setUp(grid, [this] { add(); }, [this] { remove(); }, [this] { refine(); });
}

// The table must already stand on the source. Its number is read before the card runs, since the
// card may move the table or remove the record.
void SourceList::openCard()
{
    const QString num1 = grid_->table().trimmedText(u"num1");
    reg_.gcstrf3 = reg_.state.gcstrf + reg_.c_sn + reg_.n_num + num1;
    if (kind_ == Sealed) {
        BrCliForm card(reg_, this);
        runChild(card);
    } else {
        // Set before the card is constructed, as the form gets nothing but the register and its
        // parent.
        reg_.n_num1 = num1;
        BrOpiForm card(reg_, this);
        runChild(card);
    }
    grid_->rows().reload();
    // If the source was removed in the card the seek fails, and the grid stays as the reload left
    // it.
    if (reg_.seekSource(grid_->table(), num1))
        grid_->rows().showCurrent();
    grid_->setFocus();
    refresh();
}

void SourceList::add()
{
    dbf::Table& sources = grid_->table();
    const std::optional<QString> num1 = reg_.nextSourceNumber(sources);
    if (!num1) {
        shared::SayOk(u"Номера источников этого оборудования исчерпаны: номер 9999 занят!");
        return;
    }
    // The record exists before its card opens, so leaving the card without a type or name keeps a
    // blank row, which canLeave() then reports.
    sources.appendBlank();
    const QStringList key = reg_.unitKey();
    const char16_t* fields[] = {u"year", u"cod", u"sn", u"num"};
    for (int i = 0; i < 4; ++i)
        sources.setValue(QStringView(fields[i]), key.at(i));
    sources.setValue(u"num1", *num1);
    openCard();
}

void SourceList::remove()
{
    dbf::Table& sources = grid_->table();
    if (!grid_->hasCurrentRow() || !sources.goTo(grid_->rows().recnoAt(grid_->currentIndex().row())))
        return;
    // Read before the deletion, as the number is still needed afterwards to delete the composition
    // of an open source. If deleteRow() gives false, the composition stays.
    const QString num1 = sources.trimmedText(u"num1");
    if (grid_->deleteRow() && kind_ == Open)
        reg_.deleteComposition(num1);
    refresh();
}

void SourceList::refine()
{
    // Moves the table to the row current in the grid, because openCard() takes the number from the
    // table.
    if (!grid_->hasCurrentRow() || !grid_->table().goTo(grid_->rows().recnoAt(grid_->currentIndex().row())))
        return;
    openCard();
}

bool SourceList::canLeave()
{
    // A read-only passport is left without the check, since its user could not fill the field.
    return !reg_.state.glyeare || !blankRow(QStringView(required[kind_]));
}

} // namespace territorial
