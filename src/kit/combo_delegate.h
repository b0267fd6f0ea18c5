#pragma once

#include "kit/field_delegate.h"

#include <QHash>
#include <QStringList>

namespace kit {

// FieldDelegate with drop-down lists in some text columns: a closed list takes
// only its entries, an open one any text as well.
class ComboDelegate : public FieldDelegate {
    Q_OBJECT
public:
    enum class Entry { ListedOnly, Typed };

    using FieldDelegate::FieldDelegate;

    void setList(int column, QStringList choices, Entry entry);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

Q_SIGNALS:
    // An entry of a column's list was chosen (the list remembers it).
    void chosen(int column, const QString& entry) const;

private:
    struct List {
        QStringList choices;
        Entry entry;
    };
    QHash<int, List> lists_;
};

} // namespace kit
