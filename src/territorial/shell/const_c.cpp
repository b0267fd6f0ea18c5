#include "territorial/shell/const_c.h"

#include "territorial/shell/installation.h"

#include "shared/catalogue.h"

#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/select_on_entry.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

ConstC::ConstC(const QString& dbfFolder, QWidget* parent)
    : kit::Form(kit::Form::Closable::Yes, parent)
{
    setObjectName(QStringLiteral("ConstC"));
    setWindowTitle(QStringLiteral("Повторяющаяся информация / для организаций /"));

    serv_c_ = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"serv_C"));
    if (!serv_c_.first())
        serv_c_.appendBlank();
    if (serv_c_.trimmedText(u"post_doc").trimmed().isEmpty())
        serv_c_.setValue(u"post_doc", Installation::defaultPostOfDoctor());
    binder_ = new kit::FieldBinder(serv_c_, this);

    auto* region = new QLineEdit(serv_c_.trimmedText(u"region"), this);
    region->setObjectName(QStringLiteral("region"));
    region->setReadOnly(true);
    region->setFocusPolicy(Qt::NoFocus);

    auto* form = new QFormLayout;
    kit::addLabelledRow(form, QStringLiteral("Область, край, республика"), region);
    kit::addLabelledRow(form, QStringLiteral("Район"), bound(new QLineEdit(this), QStringLiteral("district")));
    kit::addLabelledRow(form, QStringLiteral("Населенный пункт"), bound(new QLineEdit(this), QStringLiteral("city")));
    kit::addLabelledRow(form, QStringLiteral("Код телефона"), bound(new QLineEdit(this), QStringLiteral("cod_phone")));
    // Made in its place among the boxes: the order of making is the order of Tab.
    auto* post = new QPlainTextEdit(this);
    post->setTabChangesFocus(true);
    post->setFixedHeight(60);
    kit::addLabelledRow(form, QStringLiteral("Должность санитарного врача"), bound(post, QStringLiteral("post_doc")));
    kit::addLabelledRow(form, QStringLiteral("Фамилия, имя и отчество санитарного врача"), bound(new QLineEdit(this), QStringLiteral("name_doc")));
    kit::addLabelledRow(form, QStringLiteral("Заключение Управления Санвелара"), bound(new QLineEdit(this), QStringLiteral("zakl")));

    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* note = new QLabel(QStringLiteral("Информация этих пунктов автоматически заносится для каждой новой организации при составлении паспорта"), frame);
    note->setWordWrap(true);
    frameLayout->addWidget(note);

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));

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

QWidget* ConstC::bound(QWidget* editor, const QString& field)
{
    editor->setObjectName(field);
    binder_->bind(editor, field);
    kit::selectOnEntry(editor);
    return editor;
}

} // namespace territorial
