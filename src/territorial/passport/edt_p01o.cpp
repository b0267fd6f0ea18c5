#include "territorial/passport/edt_p01o.h"

#include "territorial/passport/section_widgets.h"

#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include "shared/code_checks.h"
#include "shared/message_boxes.h"

#include "kit/checked_boxes.h"
#include "kit/field_binder.h"
#include "kit/select_on_entry.h"
#include "kit/form_helpers.h"
#include "kit/run_modal.h"

#include "dbf/error.h"

#include <QComboBox>
#include "kit/date_box.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

enum class Kind { Line, Lines, ScrolledLines, Kinds, Date };

struct Box {
    const char16_t* label;
    const char* field;
    Kind kind = Kind::Line;
};

struct Page {
    const char16_t* title;
    const char16_t* heading; // nullptr: none
    QList<Box> boxes;
};

QList<Page> pages()
{
    return {
        {u"Организация", nullptr,
         {{u"Полное  наименование организации", "name", Kind::Lines},
          {u"Официальное сокращенное наименование организации", "s_name"},
          {u"Ведомство", "ved", Kind::Lines},
          {u"Вид организации", "type", Kind::Kinds}}},
        {u"Адрес", nullptr,
         {{u"Почтовый код", "index"},
          {u"Субъект Российской Федерации", "region"},
          {u"Район", "district"},
          {u"Населенный пункт", "city"},
          {u"Улица", "street"},
          {u"Дом", "house"},
          {u"Телефон", "phone"},
          {u"Факс", "fax"},
          {u"E-mail", "e_mail"}}},
        {u"Коды", u"Код организации в соответствии с общероссийскими классификаторами",
         {{u"Код отчитывающейся организации по ОКПО", "okpo"},
          {u"Код вида деятельности по ОКВЭД", "okdp"},
          {u"Код территории по ОКАТО", "okato"},
          {u"Код министерства (ведомства), органа управления по ОКОГУ", "okogu"},
          {u"Код организационно-правовой формы по ОКОПФ", "okopf"},
          {u"Код формы собственности по ОКФС", "okfc"}}},
        {u"Администрация", nullptr,
         {{u"Должность руководителя организации", "post_ch", Kind::Lines},
          {u"Фамилия, имя и отчество руководителя организации", "chief"},
          {u"Должность лица, заполняющего паспорт", "post_r", Kind::Lines},
          {u"Фамилия, имя и отчество", "chief_r"},
          {u"Контактный телефон", "phone_r"}}},
        {u"Сан. врач", nullptr,
         {{u"Должность санитарного врача", "post_doc", Kind::ScrolledLines},
          {u"Фамилия, имя и отчество санитарного врача", "name_doc"}}},
        {u"Формы", nullptr,
         {{u"Должность составителя формы № 1-ДОЗ", "post1"},
          {u"Фамилия, имя и отчество составителя", "name1"},
          {u"Контактный телефон", "phone1"},
          {u"Должность составителя формы № 3-ДОЗ", "post3"},
          {u"Фамилия, имя и отчество составителя", "name3"},
          {u"Контактный телефон", "phone3"}}},
        {u"Устав", nullptr,
         {{u"Дата регистрации Устава организации(предприятия)", "date_us", Kind::Date},
          {u"Регистрационный номер", "num_us"},
          {u"Место регистрации Устава организации", "place_us", Kind::Lines}}},
    };
}

// The compiler of form 3-DOZ, kept by medical organisations only.
bool ofForm3(QByteArrayView field) { return field == "post3" || field == "name3" || field == "phone3"; }

QStringList kindsOfOrganisation(const QString& dbfFolder)
{
    QStringList kinds;
    dbf::Table class_ww = catalogueOf(dbfFolder).openTable(u"class_ww");
    for (bool more = class_ww.first(); more; more = class_ww.next())
        kinds.append(class_ww.trimmedText(u"type"));
    return kinds;
}

} // namespace

EdtP01o::EdtP01o(const State& state, const QString& dbfFolder, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
{
    setObjectName(QStringLiteral("edt_p01o"));
    setWindowTitle(QStringLiteral("Общие сведения об организации"));

    const QStringList kinds = kindsOfOrganisation(dbfFolder);
    common_ = catalogueOf(dbfFolder).openTable(u"common");
    if (!common_.seek(state_.gcstrf))
        throw dbf::Error(common_.path(), QStringLiteral("нет записи паспорта ") + state_.gcstrf);
    binder_ = new kit::FieldBinder(common_, this);

    QLineEdit* heading = headingLine(state_.name_w1, this);

    const bool medical = state_.gctype == u"m";
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    for (const Page& page : pages()) {
        auto* widget = new QWidget(pages_);
        auto* layout = new QVBoxLayout(widget);
        if (page.heading)
            layout->addWidget(new QLabel(QString::fromUtf16(page.heading), widget));
        auto* form = new QFormLayout;
        layout->addLayout(form);
        layout->addStretch(1);
        for (const Box& box : page.boxes) {
            const QString field = QString::fromLatin1(box.field);
            QWidget* editor = nullptr;
            switch (box.kind) {
            case Kind::Line:
                editor = new QLineEdit(widget);
                break;
            case Kind::Lines:
            case Kind::ScrolledLines: {
                auto* lines = new QPlainTextEdit(widget);
                lines->setTabChangesFocus(true);
                lines->setFixedHeight(56);
                lines->setVerticalScrollBarPolicy(box.kind == Kind::ScrolledLines ? Qt::ScrollBarAlwaysOn
                                                                                  : Qt::ScrollBarAsNeeded);
                editor = lines;
                break;
            }
            case Kind::Kinds: {
                auto* list = new QComboBox(widget);
                list->addItems(kinds);
                editor = list;
                break;
            }
            case Kind::Date:
                editor = new kit::DateBox(widget);
                break;
            }
            kit::addLabelledRow(form, QString::fromUtf16(box.label), bound(editor, field));
            if (ofForm3(box.field) && !medical) {
                editor->setVisible(false);
                form->labelForField(editor)->setVisible(false);
            }
        }
        pages_->addTab(widget, QString::fromUtf16(page.title));
    }

    auto* okpo = findChild<QLineEdit*>(QStringLiteral("okpo"));
    // Every time the box is left, changed or not; the code stays as typed.
    auto* okpoCheck = new kit::CheckedBoxes(
        [this, okpo](QWidget*) -> QWidget* {
            if (state_.glyeare)
                checkOkpo(okpo->text());
            return nullptr;
        },
        this);
    okpoCheck->add(okpo);

    binder_->load();
    binder_->setEditable(state_.glyeare);
    if (!medical) {
        for (const char* field : {"post3", "name3", "phone3"})
            findChild<QWidget*>(QString::fromLatin1(field))->setEnabled(false);
    }

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(pages_, 1);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(720, 460);
}

EdtP01o::~EdtP01o()
{
    common_.close();
}

QWidget* EdtP01o::bound(QWidget* editor, const QString& field)
{
    editor->setObjectName(field);
    binder_->bind(editor, field);
    if (qobject_cast<QLineEdit*>(editor))
        kit::selectOnEntry(editor);
    return editor;
}

void EdtP01o::checkOkpo(const QString& code)
{
    if (!shared::T_OKPO(code.trimmed()))
        shared::SayOk(u"НЕПРАВИЛЬНЫЙ номер ОКПО!", u"", u"Проверьте    информацию!");
}

bool EdtP01o::canLeave()
{
    if (!state_.glyeare)
        return true;
    if (common_.text(u"s_name").trimmed().isEmpty()) {
        pages_->setCurrentIndex(0);
        shared::SayOk(u"Не заполнено поле \"Сокращенное наименование организации\" ");
        return false;
    }
    checkOkpo(common_.text(u"okpo"));
    return true;
}

void edt_p01o(const State& state, const QString& dbfFolder)
{
    EdtP01o card(state, dbfFolder);
    kit::runModal(card);
}

} // namespace territorial
