#pragma once

#include "kit/form.h"

class QPlainTextEdit;

namespace territorial {

// "Редактирование/просмотр текстового поля РГ-паспорта организации": one text
// section of the open passport in a large box. Escape and the close box leave it
// as its exit button does, so nothing typed is lost.
class EdtMemo : public kit::Form {
    Q_OBJECT
public:
    EdtMemo(const QString& name_w1, const QString& title2, const QString& txt_memo, bool l_edit,
            QWidget* parent = nullptr);

    // The text as it stands: the one given, exactly, while the box is untouched;
    // after an edit its lines ended by the given text's own line end.
    QString txt_memo() const;

private:
    QPlainTextEdit* box_;
    QString given_;
    QString shown_;
    QString lineEnd_;
};

} // namespace territorial
