#include "territorial/passport/edt_p3cn.h"

#include "dbf/key_range.h"
#include "kit/checked_boxes.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/passport/personnel_page.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

const char* const poplFields[] = {"popl", "col_popl", "popl_1", "popl_2", "quota"};

} // namespace

EdtP3cnForm::EdtP3cnForm(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::No, parent), state_(state)
{
    setWindowTitle(QStringLiteral("3. Дозы облучения граждан за счет деятельности организации"));
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    common_ = catalogue.openTable(u"common");
    zone_ = common_.seek(state_.gcstrf) && common_.logical(u"oz_yn");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_, 1);
    pages_->addTab(new PersonnelPage(common_, state_.glyeare && state_.copy_pco, pages_),
                   QStringLiteral("3.1 Годовые дозы облучения персонала"));
    pages_->addTab(populationPage(), QStringLiteral("3.2-3.3 Годовые дозы облучения населения"));

    if (zone_) {
        doseC_ = catalogue.openTable(u"dose_c");
        dbf::KeyRange row = dbf::KeyRange::ofParts(doseC_, {state_.gnyearw, state_.gccodpr});
        const bool found = row.first();
        if (!found && state_.glyeare)
            doseC_.append({{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("cod"), state_.gccodpr}});
        if (found)
            for (const char* f : poplFields)
                set(f, doseC_.number(QString::fromLatin1(f)));
    }
    showMean();
    pages_->setTabEnabled(1, zone_);
    for (kit::NumberEdit* box : std::as_const(popl_))
        box->setEnabled(state_.glyeare);
    if (state_.glyeare)
        remindOnFirstClick(pages_, 0, QStringLiteral("Предварительно НЕОБХОДИМО заполнить форму №1-ДОЗ"));

    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

QWidget* EdtP3cnForm::populationPage()
{
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    auto* heading = new QLabel(QStringLiteral("Годовые дозы облучения населения, проживающего в зоне наблюдения за "
                                              "счет деятельности организации (предприятия)"),
                               page);
    heading->setWordWrap(true);
    grid->addWidget(heading, 0, 0, 1, 4);
    checks_ = new kit::CheckedBoxes([this](QWidget* left) { return valid_popl(left); }, this);
    auto box = [&](const char* field, int width, int decimals, const QString& label, int row, const QString& unit) {
        auto* edit = new kit::NumberEdit(width, decimals, page);
        edit->setObjectName(QString::fromLatin1(field));
        popl_.insert(QString::fromLatin1(field), edit);
        checks_->add(edit);
        grid->addWidget(kit::labelFor(label, edit, page), row, 1);
        grid->addWidget(edit, row, 2);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit, page), row, 3);
    };
    grid->addWidget(new QLabel(QStringLiteral("3.2."), page), 1, 0);
    box("popl", 8, 0, QStringLiteral("Численность населения, проживающего в зоне наблюдения, чел"), 1, QString());
    box("col_popl", 12, 6, QStringLiteral("Коллектитвная доза"), 2, QStringLiteral("чел.-Зв/год"));
    mean_ = new QLineEdit(page);
    mean_->setObjectName(QStringLiteral("mean_popl"));
    mean_->setReadOnly(true);
    mean_->setAlignment(Qt::AlignRight);
    grid->addWidget(kit::labelFor(QStringLiteral("Средняя индивидуальная доза"), mean_, page), 3, 1);
    grid->addWidget(mean_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("мЗв"), page), 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("3.3."), page), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Число лиц, для которых превышены:"), page), 4, 1, 1, 3);
    box("popl_1", 8, 0, QStringLiteral("годовая доза 1 мЗв"), 5, QStringLiteral("чел."));
    box("popl_2", 8, 0, QStringLiteral("дозовая квота"), 6, QStringLiteral("чел."));
    box("quota", 8, 3, QStringLiteral("Дозовая квота"), 7, QStringLiteral("мЗв.год"));
    grid->setRowStretch(8, 1);
    return page;
}

double EdtP3cnForm::value(const char* field) const
{
    return popl_.value(QString::fromLatin1(field))->value();
}

void EdtP3cnForm::set(const char* field, double value)
{
    popl_.value(QString::fromLatin1(field))->setValue(value);
}

void EdtP3cnForm::showMean()
{
    const double people = value("popl");
    mean_->setText(shownNumber(people > 0 ? 1000 * value("col_popl") / people : 0, 3));
}

QWidget* EdtP3cnForm::valid_popl(QWidget* left)
{
    // A negative value may have come with an import or a restore, in a box not
    // yet visited: the focus goes to the box that holds it.
    for (const char* f : {"popl", "col_popl", "popl_1", "popl_2"}) {
        if (value(f) < 0) {
            shared::SayOk(u"Данная величина  НЕ  МОЖЕТ  быть отрицательной!");
            return popl_.value(QString::fromLatin1(f));
        }
    }
    QWidget* keep = nullptr;
    if (value("popl") == 0 && value("col_popl") != 0) {
        shared::SayOk(u"Не введена  численность  населения", u" ", u"при  введенной  коллективной  дозе!");
        set("col_popl", 0);
        set("popl_1", 0);
        keep = left;
    } else if (value("popl_1") > value("popl")) {
        shared::SayOk(u"Нарушенние неравенства по численности!");
        set("popl_1", 0);
        keep = left;
    } else if (value("popl_2") > value("popl")) {
        shared::SayOk(u"Нарушенние неравенства по численности!");
        set("popl_2", 0);
        keep = left;
    }
    showMean();
    return keep;
}

bool EdtP3cnForm::canLeave()
{
    return checks_->checkFocused();
}

void EdtP3cnForm::onLeave()
{
    if (!state_.glyeare || !zone_)
        return;
    if (!dbf::KeyRange::ofParts(doseC_, {state_.gnyearw, state_.gccodpr}).first())
        return;
    for (const char* f : poplFields)
        doseC_.setValue(QString::fromLatin1(f), value(f));
}

void edt_p3cn(State& state, const QString& dbfDir)
{
    EdtP3cnForm form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
