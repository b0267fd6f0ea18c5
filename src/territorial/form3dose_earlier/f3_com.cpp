#include "territorial/form3dose_earlier/f3_com.h"

#include "dbf/table.h"
#include "kit/checked_boxes.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/keep_values.h"
#include "kit/run_modal.h"
#include "shared/code_checks.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose_earlier/br_dos3.h"
#include "territorial/form3dose_earlier/br_peopc.h"
#include "territorial/form3dose_earlier/territory_summary.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

struct Box {
    const char* field;
    const char16_t* caption;
    bool lines; // several lines
};

struct CardPage {
    const char16_t* tab;
    const char16_t* heading;
    QList<Box> boxes;
};

const QList<CardPage>& cardPages()
{
    static const QList<CardPage> pages{
        {u"Организация", nullptr,
         {{"name", u"Наименование отчитывающейся организации", true},
          {"chief", u"Фамилия, имя и отчество руководителя организации", false},
          {"post_ch", u"Должность руководителя организации", true}}},
        {u"Адрес", nullptr,
         {{"index", u"Почтовый код", false}, {"region", u"Субъект Российской Федерации", false},
          {"district", u"Район", false}, {"city", u"Населенный пункт", false}, {"street", u"Улица", false},
          {"house", u"Дом", false}, {"phone", u"Телефон", false}, {"fax", u"Факс", false}, {"e_mail", u"E-mail", false}}},
        {u"Коды", u"Код организации в соответствии с общероссийскими классификаторами",
         {{"okpo", u"Код отчитывающейся организации по ОКПО", false}, {"okdp", u"Код вида деятельности по ОКВЭД", false},
          {"okato", u"Код территории по ОКАТО", false}}},
        {u"Форма №3-ДОЗ", u"Форма №3-ДОЗ",
         {{"post3", u"Должность составителя формы № 3-ДОЗ", false}, {"name3", u"Фамилия, имя и отчество составителя", false},
          {"phone3", u"Контактный телефон", false}}},
    };
    return pages;
}

} // namespace

F3ComForm::F3ComForm(dbf::Table& wrkf3, const dbf::Table* limits, State& state, const QString& dbfDir,
                     kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , wrkf3_(wrkf3)
    , limits_(limits)
    , state_(state)
    , dbfDir_(dbfDir)
    , reports_(reports)
{
    setWindowTitle(QStringLiteral("Составление обобщенной формы №3-ДОЗ"));
    grid = [this](dbf::Table& rows, const QString& nam_d) { br_dos3(rows, limits_, state_, nam_d); };
    peopleForm = [this](dbf::Table& people, dbf::Table& rows) { br_peopc(people, rows, state_); };
    auto* binder = new kit::FieldBinder(wrkf3_, this);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    for (const CardPage& described : cardPages()) {
        auto* page = new QWidget(pages_);
        auto* pageLayout = new QVBoxLayout(page);
        if (described.heading)
            pageLayout->addWidget(new QLabel(QString::fromUtf16(described.heading), page), 0, Qt::AlignCenter);
        auto* form = new QFormLayout;
        pageLayout->addLayout(form);
        for (const Box& box : described.boxes) {
            QWidget* editor = box.lines ? static_cast<QWidget*>(new QPlainTextEdit(page)) : new QLineEdit(page);
            editor->setObjectName(QString::fromLatin1(box.field));
            binder->bind(editor, QString::fromLatin1(box.field));
            kit::addLabelledRow(form, QString::fromUtf16(box.caption), editor);
        }
        if (pages_->count() == 3) {
            pageLayout->addWidget(addButton(QStringLiteral("calculated"), QStringLiteral("Рассчитанные дозы облучения пациентов"),
                                            QStringLiteral("Ввол/просмотр рассчитанных доз облучения пациентов"),
                                            [this] { calculated(); }));
            pageLayout->addWidget(addButton(QStringLiteral("measured"), QStringLiteral("Измеренные дозы облучения пациентов"),
                                            QStringLiteral("Ввол/просмотр измеренных доз облучения пациентов"),
                                            [this] { measured(); }));
            pageLayout->addWidget(addButton(QStringLiteral("population"), QStringLiteral("Количество населения и пациентов"), {},
                                            [this] { population(); }));
            pageLayout->addWidget(addButton(QStringLiteral("print"), QStringLiteral("Печать"), {}, [this] { print(); }));
        }
        pageLayout->addStretch();
        pages_->addTab(page, QString::fromUtf16(described.tab));
    }
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В      ы      х      о      д")));
    layout->addLayout(buttons);
    binder->load();
    // Every time the box is left, changed or not; the code stays as typed.
    auto* okpo = findChild<QLineEdit*>(QStringLiteral("okpo"));
    auto* okpoCheck = new kit::CheckedBoxes(
        [okpo](QWidget*) -> QWidget* {
            if (!shared::T_OKPO(okpo->text().trimmed()))
                shared::SayOk(u"НЕПРАВИЛЬНЫЙ номер ОКПО!", u"", u"Проверьте    информацию!");
            return nullptr;
        },
        this);
    okpoCheck->add(okpo);
}

void F3ComForm::rowGrid(const QString& codes, const QString& nam_d)
{
    kit::KeepValues keep(state_.gcstrf);
    state_.gcstrf += codes;
    dbf::Table rows = openSummaryTable(dbfDir_, QStringLiteral("Dos3oy"));
    if (!rows.seek(state_.gcstrf)) {
        shared::SayOk(u"Информации по данному вопросу в базе данных нет!");
        return;
    }
    runChild([&] { grid(rows, nam_d); });
}

void F3ComForm::calculated()
{
    rowGrid(QStringLiteral("10"), QStringLiteral("(рассчитанные дозы)"));
}

void F3ComForm::measured()
{
    rowGrid(QStringLiteral("20"), QStringLiteral("(измеренные дозы)"));
}

void F3ComForm::population()
{
    state_.gcstrf = state_.gnyearw + state_.gccodpr;
    {
        dbf::Table people = openSummaryTable(dbfDir_, QStringLiteral("peopleoy"));
        if (!people.seek(state_.gcstrf)) {
            shared::SayOk(u"Информации о пациентах в базе НЕТ.");
            return;
        }
        state_.glarch = people.logical(u"arch");
    }
    dbf::Table rows = openSummaryTable(dbfDir_, QStringLiteral("Dos3oy"));
    dbf::Table people = openSummaryTable(dbfDir_, QStringLiteral("peopleoy"));
    people.seek(state_.gcstrf);
    runChild([&] { peopleForm(people, rows); });
}

void F3ComForm::print()
{
    runChild([this] {
        state_.gcstrf = state_.gnyearw + state_.gccodpr;
        printSummary(wrkf3_, state_, dbfDir_, reports_);
    });
}

void f3_com(dbf::Table& wrkf3, State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    const dbf::Table limits = summaryLimits(dbfDir);
    F3ComForm form(wrkf3, limits.isOpen() ? &limits : nullptr, state, dbfDir, reports);
    kit::runModal(form);
}

} // namespace territorial
