/*
 * Builds and runs a modal form with two grids of permits and a page of check boxes bound to
 * logical fields of the common table. Switching a box off first goes through a check that looks
 * for dependent data in other tables, and a signal after the write keeps two further fields in
 * step with one of the flags. A single row frame serves both grids and follows the current tab. On
 * leaving, blank permit rows are deleted and the caller's page_e2 is set from the flags, so the
 * outcome comes back through a reference.
 */
#include "territorial/passport/edt_p02o.h"

#include "dbf/key_range.h"
#include "kit/field_binder.h"
#include "kit/row_frame.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

// Both permit tables share these four fields; only the heading of date_st differs, to agree in
// gender with the document.
QList<kit::GridColumn> permitColumns(const QString& issued)
{
    return {{QStringLiteral("date_st"), issued},
            {QStringLiteral("date_fi"), QStringLiteral("Срок действия")},
            {QStringLiteral("number"), QStringLiteral("Регистрационный номер")},
            {QStringLiteral("extract"), QStringLiteral("Разрешенные виды работ")}};
}

// One check box: the logical field of common it edits, its caption, and the first and third lines
// of the message shown when clearing is refused. The middle line is a blank passed by mayClear.
struct Flag {
    const char* field;
    const char16_t* caption;
    const char16_t* first;
    const char16_t* third;
};

const Flag flagList[] = {
    {"limv_yn", u"   Установлен предельно допустимый выброс (п. 2.1).", u"Имеются ранее введенные данные",
     u"Проверьте раздел 2.1 паспорта!"},
    {"lims_yn", u"   Установлен предельно допустимый сброс (п. 2.2).", u"Имеются ранее введенные данные",
     u"Проверьте раздел 2.2 паспорта!"},
    {"sz_yn", u"   Имеется санитарно-защитная зона (п. 2.3 и п. 2.4).", u"Имеются ранее  введенные  данные",
     u"Проверьте разделы 2.3-4 паспорта!"},
    {"oz_yn", u"   Имеется зона наблюдения (п. 2.5, п. 3.2 и п. 3.3).", u"Имеются ранее  введенные  данные",
     u"Проверьте разделы 2.5, 3.2 и 3.3 паспорта!"},
};

// Reads the record the table stands on, so the caller has to make sure there is one; onLeave tests
// recno() first.
bool anyFlag(const dbf::Table& common)
{
    for (const Flag& f : flagList)
        if (common.logical(QString::fromLatin1(f.field)))
            return true;
    return false;
}

} // namespace

// state and page_e2 are held by reference and must outlive the form. medical_ is worked out once
// here, so a later change of gctype has no effect on an open form.
EdtP02oForm::EdtP02oForm(State& state, const QString& dbfDir, bool& page_e2, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , dbfDir_(dbfDir)
    , page_e2_(page_e2)
    , medical_(state.gctype == u"m")
{
    setWindowTitle(QStringLiteral("Разрешительные документы и нормативы"));
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    licence_ = catalogue.openTable(u"licence");
    sanPasp_ = catalogue.openTable(u"san_pasp");
    common_ = catalogue.openTable(u"common");
    // The outcome of the seek is not tested here; onLeave later takes recno() > 0 as the sign that
    // a card is there.
    common_.seek(state_.gcstrf);

    const PagedSection section = pagedSection(this, state_.name_w1);
    QVBoxLayout* layout = section.layout;
    QHBoxLayout* middle = section.middle;
    pages_ = section.pages;

    licences_ = passportGrid(licence_, permitColumns(QStringLiteral("Выдана")), state_, pages_);
    licences_->setObjectName(QStringLiteral("licence"));
    pages_->addTab(licences_, QStringLiteral("Лицензия"));
    conclusions_ = passportGrid(sanPasp_, permitColumns(QStringLiteral("Выдано")), state_, pages_);
    conclusions_->setObjectName(QStringLiteral("san_pasp"));
    pages_->addTab(conclusions_, QStringLiteral("Сан-эпид. заключение"));

    auto* norms = new QWidget(pages_);
    auto* normBoxes = new QVBoxLayout(norms);
    flags_ = new kit::FieldBinder(common_, this);
    for (const Flag& f : flagList) {
        const QString field = QString::fromLatin1(f.field);
        auto* box = new QCheckBox(QString::fromUtf16(f.caption), norms);
        box->setObjectName(field);
        normBoxes->addWidget(box);
        flags_->bind(box, field);
        // Switching a flag on is accepted at once, because the condition stops at toBool(). Only
        // switching it off reaches mayClear and its table lookups.
        flags_->setCheck(box, [this, field](const QVariant& value) { return value.toBool() || mayClear(field); });
    }
    normBoxes->addStretch();
    pages_->addTab(norms, QStringLiteral("Нормативы"));
    // ava_sz and asa_sz depend on sz_yn, so they are reset once it has been written as false.
    // Setting sz_yn to true leaves them as they are.
    connect(flags_, &kit::FieldBinder::written, this, [this](const QString& field) {
        if (field == u"sz_yn" && !common_.logical(u"sz_yn")) {
            common_.setValue(u"ava_sz", false);
            common_.setValue(u"asa_sz", false);
        }
    });

    frame_ = new kit::RowFrame(*this, this);
    middle->addWidget(frame_);
    // currentChanged is connected further down, so the frame gets the grid of the first tab by
    // hand.
    frame_->setGrid(licences_);

    // glyeare decides whether the passport may be edited. Without it both grids, the flag boxes
    // and the row frame are all locked, and onLeave deletes nothing.
    if (!state_.glyeare) {
        licences_->setEditable(false);
        conclusions_->setEditable(false);
        flags_->setEditable(false);
        frame_->setEditable(false);
    }
    // For gctype "m" the flags cannot be reached, and onLeave accordingly leaves page_e2
    // untouched.
    if (medical_)
        pages_->setTabEnabled(2, false);
    connect(pages_, &QTabWidget::currentChanged, this, &EdtP02oForm::pageChosen);

    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

void EdtP02oForm::pageChosen(int page)
{
    // Page 2 holds check boxes and no rows, so the frame is detached from both grids there.
    frame_->setGrid(page == 0 ? licences_ : page == 1 ? conclusions_ : nullptr);
}

// Looks up the data that belongs to the flag and, if there is some, shows that flag's message and
// returns false. A name that is not among the four flags finds nothing and may be cleared.
bool EdtP02oForm::mayClear(const QString& flag)
{
    // Without a condition, a row of the passport in the table is enough to hold the flag; with
    // one, the condition is handed on to narrow the search.
    auto any = [this](QStringView table, const std::function<bool(const dbf::Table&)>& condition = {}) {
        return hasPassportRow(dbfDir_, table, state_, condition);
    };
    bool held = false;
    if (flag == u"limv_yn")
        held = any(u"lim_v");
    else if (flag == u"lims_yn")
        held = any(u"lim_s");
    else if (flag == u"sz_yn")
        held = any(u"san_zone") || common_.number(u"ext_av") > 0;
    else if (flag == u"oz_yn")
        held = any(u"obs_zn1") || any(u"obs_zn2")
            || any(u"dose_c", [](const dbf::Table& t) { return t.number(u"popl") > 0; });
    if (!held)
        return true;
    for (const Flag& f : flagList)
        if (flag == QLatin1StringView(f.field))
            shared::SayOk(QStringView(f.first), u" ", QStringView(f.third));
    return false;
}

// A row counts as blank when both dates and the number are missing. Text in extract alone does not
// keep it. Only rows under the passport's own year and code are visited.
void EdtP02oForm::purgeEmptyRows(dbf::Table& table)
{
    dbf::KeyRange::ofParts(table, {state_.gnyearw, state_.gccodpr}).forEach([](dbf::Table& row) {
        if (row.date(u"date_st").isNull() && row.date(u"date_fi").isNull() && row.trimmedText(u"number").isEmpty())
            row.deleteRow();
    });
}

void EdtP02oForm::onLeave()
{
    // Deleting is a change of data, so it is tied to the same switch as editing.
    if (state_.glyeare) {
        purgeEmptyRows(licence_);
        purgeEmptyRows(sanPasp_);
    }
    // Evaluated on leaving, when the flags have their final values. With no card, page_e2 becomes
    // false without any field being read.
    if (!medical_)
        page_e2_ = common_.recno() > 0 && anyFlag(common_);
}

void edt_p02o(State& state, const QString& dbfDir, bool& page_e2)
{
    EdtP02oForm form(state, dbfDir, page_e2);
    kit::runModal(form);
}

} // namespace territorial
