#include "territorial/shell/const_c.h"

#include "territorial/shell/exit_button.h"
#include "territorial/shell/installation.h"
#include "territorial/shell/select_on_entry.h"
#include "territorial/shell/single_byte_validator.h"

#include "shared/a_index.h"
#include "shared/message_boxes.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace territorial {

ConstC::ConstC(const QString& dbfFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConstC"));
    setWindowTitle(QStringLiteral("Повторяющаяся информация / для организаций /"));
    setModal(true);

    QString file = shared::findFileAnyCase(dbfFolder, QStringLiteral("serv_C.dbf"));
    if (file.isEmpty())
        file = QDir(dbfFolder).filePath(QStringLiteral("serv_C.dbf"));
    serv_c_ = dbf::Table::open(file);
    if (!serv_c_.first())
        serv_c_.appendBlank();
    if (serv_c_.trimmedText(u"post_doc").trimmed().isEmpty())
        serv_c_.setValue(u"post_doc", Installation::defaultPostOfDoctor());

    auto* region = new QLineEdit(serv_c_.trimmedText(u"region"), this);
    region->setObjectName(QStringLiteral("region"));
    region->setReadOnly(true);
    region->setFocusPolicy(Qt::NoFocus);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Область, край, республика"), region);
    form->addRow(QStringLiteral("Район"), lineFor(u"district"));
    form->addRow(QStringLiteral("Населенный пункт"), lineFor(u"city"));
    form->addRow(QStringLiteral("Код телефона"), lineFor(u"cod_phone"));
    form->addRow(QStringLiteral("Должность санитарного врача"), editFor(u"post_doc"));
    form->addRow(QStringLiteral("Фамилия, имя и отчество санитарного врача"), lineFor(u"name_doc"));
    form->addRow(QStringLiteral("Заключение Управления Санвелара"), lineFor(u"zakl"));

    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* note = new QLabel(QStringLiteral("Информация этих пунктов автоматически заносится для каждой новой организации при составлении паспорта"), frame);
    note->setWordWrap(true);
    frameLayout->addWidget(note);

    auto* exit = exitButton(QStringLiteral("В ы х о д"), this);
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(frame);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(640, 380);
}

ConstC::~ConstC()
{
    serv_c_.close();
}

QWidget* ConstC::lineFor(QStringView field)
{
    auto* edit = new QLineEdit(serv_c_.trimmedText(field), this);
    edit->setObjectName(field.toString());
    edit->setMaxLength(serv_c_.fields()[serv_c_.requireField(field)].width);
    edit->setValidator(new SingleByteValidator(edit));
    selectOnEntry(edit);
    const QString name = field.toString();
    connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) { write(name, text); });
    return edit;
}

QWidget* ConstC::editFor(QStringView field)
{
    auto* edit = new QPlainTextEdit(serv_c_.trimmedText(field), this);
    edit->setObjectName(field.toString());
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(60);
    selectOnEntry(edit);
    const QString name = field.toString();
    const int width = serv_c_.fields()[serv_c_.requireField(field)].width;
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, name, width] {
        const QString typed = edit->toPlainText();
        // What the field cannot hold is refused at the box, never written as a substitute.
        QString text;
        for (QChar c : typed) {
            if (dbf::representable(QStringView(&c, 1)))
                text.append(c);
        }
        text.truncate(width);
        if (text != typed) {
            const QSignalBlocker block(edit);
            edit->setPlainText(text);
            edit->moveCursor(QTextCursor::End);
        }
        write(name, text);
    });
    return edit;
}

void ConstC::write(QStringView field, const QString& text)
{
    try {
        serv_c_.setValue(field, text);
    } catch (const dbf::Error& e) {
        shared::SayOk(e.text());
    }
}

} // namespace territorial
