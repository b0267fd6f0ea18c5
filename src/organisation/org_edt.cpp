#include "organisation/org_edt.h"

#include "organisation/catalogue.h"
#include "organisation/code_checks.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"

#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/select_on_entry.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace organisation {

namespace {

enum class Input { Line, Lines, Kind };

struct CardField {
    const char16_t* field;
    QString caption;
    Input input = Input::Line;
};

QStringList kinds(const QString& dbfDir)
{
    QStringList out;
    dbf::Table t = catalogueOf(dbfDir).openTable(u"class_ww");
    for (bool ok = t.first(); ok; ok = t.next())
        out.append(t.trimmedText(u"type"));
    return out;
}

} // namespace

Org_edt::Org_edt(State& state, dbf::Table& common, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , common_(common)
    , binder_(new kit::FieldBinder(common, this))
{
    setObjectName(QStringLiteral("org_edt"));
    setWindowTitle(QStringLiteral("Общие сведения об организации "));
    common_.seek(state.gcstrf);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLineEdit(state.name_w1, this);
    heading->setObjectName(QStringLiteral("name_w1"));
    heading->setReadOnly(true);
    heading->setFocusPolicy(Qt::NoFocus);
    kit::nameInput(heading, QStringLiteral("Организация и год"));
    layout->addWidget(heading);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_);

    const struct {
        QString title;
        QString head;
        QList<CardField> fields;
    } pages[] = {
        {QStringLiteral("Организация"), QString(),
            {{u"name", QStringLiteral("Полное  наименование организации"), Input::Lines},
                {u"s_name", QStringLiteral("Официальное сокращенное наименование организации")},
                {u"ved", QStringLiteral("Ведомство"), Input::Lines},
                {u"type", QStringLiteral("Вид организации"), Input::Kind}}},
        {QStringLiteral("Адрес"), QString(),
            {{u"index", QStringLiteral("Почтовый код")}, {u"region", QStringLiteral("Субъект Российской Федерации")},
                {u"district", QStringLiteral("Район")}, {u"city", QStringLiteral("Населенный пункт")},
                {u"street", QStringLiteral("Улица")}, {u"house", QStringLiteral("Дом")},
                {u"phone", QStringLiteral("Телефон")}, {u"fax", QStringLiteral("Факс")},
                {u"e_mail", QStringLiteral("E-mail")}}},
        {QStringLiteral("Коды"), QStringLiteral("Код организации в соответствии с общероссийскими классификаторами"),
            {{u"okpo", QStringLiteral("Код отчитывающейся организации по ОКПО")},
                {u"okdp", QStringLiteral("Код вида деятельности по ОКВЭД")},
                {u"okato", QStringLiteral("Код территории по ОКАТО")}}},
        {QStringLiteral("Администрация"), QString(),
            {{u"post_ch", QStringLiteral("Должность руководителя организации"), Input::Lines},
                {u"chief", QStringLiteral("Фамилия, имя и отчество руководителя (полностью)")},
                {u"post1", QStringLiteral("Должность ответственного за составление форм № 1-ДОЗ и № 2-ДОЗ")},
                {u"name1", QStringLiteral("Фамилия, имя и отчество (полностью)")},
                {u"phone1", QStringLiteral("Контактный телефон")}}},
    };
    for (const auto& page : pages) {
        auto* widget = new QWidget(pages_);
        auto* pageLayout = new QVBoxLayout(widget);
        if (!page.head.isEmpty())
            pageLayout->addWidget(new QLabel(page.head, widget));
        auto* form = new QFormLayout;
        pageLayout->addLayout(form);
        pageLayout->addStretch();
        for (const CardField& f : page.fields) {
            const QString field = QString::fromUtf16(f.field);
            QWidget* input = nullptr;
            if (f.input == Input::Lines) {
                auto* text = new QPlainTextEdit(widget);
                text->setTabChangesFocus(true);
                text->setMaximumHeight(60);
                input = text;
            } else if (f.input == Input::Kind) {
                auto* combo = new QComboBox(widget);
                combo->addItems(kinds(dbfDir));
                input = combo;
            } else {
                auto* line = new QLineEdit(widget);
                line->setMaxLength(common_.fields().at(common_.requireField(field)).width);
                input = line;
            }
            input->setObjectName(field);
            kit::selectOnEntry(input);
            kit::addLabelledRow(form, f.caption, input);
            binder_->bind(input, field);
        }
        pages_->addTab(widget, page.title);
    }
    okpo_ = findChild<QLineEdit*>(QStringLiteral("okpo"));
    binder_->load();
    binder_->setEditable(state.glyeare);
    okpo_->installEventFilter(this);

    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
    resize(720, 480);
}

void Org_edt::testOkpo()
{
    if (!T_OKPO(okpo_->text().trimmed()))
        shared::SayOk(u"НЕПРАВИЛЬНЫЙ номер ОКПО!", u"", u"Проверьте    информацию!");
}

bool Org_edt::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box for another input of the card, not for a message box.
    if (watched == okpo_ && event->type() == QEvent::FocusOut && !testing_ && state_.glyeare) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            testing_ = true;
            testOkpo();
            testing_ = false;
        }
    }
    return kit::Form::eventFilter(watched, event);
}

bool Org_edt::canLeave()
{
    if (!state_.glyeare)
        return true;
    binder_->commitAll();
    for (const auto& [field, caption] : {std::pair{u"s_name", QStringLiteral("Сокращенное наименование организации")},
             std::pair{u"type", QStringLiteral("Вид организации")}}) {
        if (common_.text(field).trimmed().isEmpty()) {
            pages_->setCurrentIndex(0);
            shared::SayOk(QStringLiteral("Не заполнено поле ") + u'"' + caption + QStringLiteral("\" "));
            return false;
        }
    }
    testing_ = true;
    testOkpo();
    testing_ = false;
    return true;
}

} // namespace organisation
