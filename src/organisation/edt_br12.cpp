#include "organisation/edt_br12.h"

#include "organisation/br_dos1.h"
#include "organisation/br_dos2.h"
#include "organisation/dose_grid.h"
#include "organisation/edt_f1n.h"
#include "organisation/edt_f2.h"
#include "organisation/catalogue.h"
#include "organisation/prs_br.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/period_row.h"
#include "shared/person_print.h"
#include "shared/print_header.h"

#include "kit/form_helpers.h"
#include "kit/print_job.h"
#include "kit/run_modal.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "dbf/table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace organisation {

namespace {

const QString noProfession = QStringLiteral("-------");

QString orDashes(const QString& text) { return text.isEmpty() ? noProfession : text; }

} // namespace

void openOrganisationYear(const State& state, const QString& dbfDir, dbf::Table& common)
{
    if (!state.glyeare)
        return;
    {
        dbf::Table per_dose = catalogueOf(dbfDir).openTable(u"per_dose");
        shared::ensurePeriodRow(per_dose, state.gnyearw, state.gccodpr);
    }
    if (common.seek(state.gcstrf, dbf::SeekMode::WholeKey) && common.number(u"num_ext") == 0) {
        common.setValue(u"num_ext", 1);
        common.setValue(u"num_int", 1);
    }
}

void fillPersonPrint(dbf::Table& person_p, const State& state, const QString& dbfDir, DoseForm form)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    const bool staff = form == DoseForm::Staff;
    dbf::Table persons = catalogue.openTable(staff ? u"person" : u"person_a");
    dbf::Table pers_1;
    if (staff)
        pers_1 = catalogue.openTable(u"pers_1");
    int nom = 0;
    dbf::KeyRange::ofParts(persons, {state.gnyearw, state.gccodpr}).forEach([&](dbf::Table& row) {
        if (!shared::underDoseControl(row))
            return;
        QVariantMap extra;
        if (staff) {
            const bool has = pers_1.seek(pers_1.makeKey({state.gnyearw, state.gccodpr, row.text(u"num")}),
                                         dbf::SeekMode::WholeKey);
            extra.insert(QStringLiteral("cod_f"), orDashes(has ? pers_1.text(u"cod_f").trimmed().left(6) : QString()));
            extra.insert(QStringLiteral("name_f"), orDashes(has ? pers_1.text(u"name_f").trimmed() : QString()));
        } else {
            QString group = row.text(u"group") + row.text(u"vid_o") + dbf::numberText(row.number(u"n_o"), 0);
            extra.insert(QStringLiteral("groupa"), group.remove(u' '));
        }
        const auto doses = staff
            ? shared::equivalentDoses(row, {{u"d_eqv11", "1"}, {u"d_eqv12", "2"}, {u"d_eqv13", "3"}})
            : shared::equivalentDoses(row, {{u"d_ekv11", "1"}, {u"d_ekv12", "2"}, {u"d_ekv13", "3"}});
        shared::appendPrintedPerson(person_p, row, ++nom, extra, doses);
    });
}

void printDoseForm(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
                   DoseForm form)
{
    const bool staff = form == DoseForm::Staff;
    if (!shared::SayYN(staff ? u"Перед печать формы №1-ДОЗ" : u"Перед печать формы №2-ДОЗ",
            u"ОБЯЗАТЕЛЬНО проведите проверку информации!", u"",
            staff ? u"Печатать форму №1-ДОЗ?" : u"Печатать форму №2-ДОЗ?"))
        return;
    common.seek(state.gcstrf, dbf::SeekMode::WholeKey);
    shared::PrintHeader::Card what;
    what.nameLine = true;
    what.addressLine = true;
    shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::Fresh, common, state.gnyearw, what);
    kit::PrintJob(reports)
        .table(QStringLiteral("person_p"), [&](dbf::Table& person_p) { fillPersonPrint(person_p, state, dbfDir, form); })
        .run(staff ? QStringLiteral("f1_Dos1p") : QStringLiteral("f2_Dos1p"));
}

Edt_br12::Edt_br12(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
                   QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setObjectName(QStringLiteral("edt_br12"));
    setWindowTitle(QStringLiteral("Заполнение отчетных форм организации"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLineEdit(state.name_w1, this);
    heading->setObjectName(QStringLiteral("name_w1"));
    heading->setReadOnly(true);
    kit::nameInput(heading, QStringLiteral("Организация"));
    layout->addWidget(heading);

    auto* pages = new QTabWidget(this);
    layout->addWidget(pages);
    struct Command {
        QString caption;
        std::function<void()> action;
    };
    // A page: the list, the external and internal dose grids, the totals, the print, and the table.
    const auto page = [&](const QString& title, const QString& label, const QString& prefix, DoseForm form,
                          const QList<Command>& commands) {
        auto* w = new QWidget(pages);
        auto* box = new QVBoxLayout(w);
        box->addWidget(new QLabel(label, w));
        int n = 0;
        for (const Command& c : commands) {
            const QString name = ++n == 1 ? prefix + QStringLiteral("list") : prefix + QString::number(n);
            box->addWidget(addButton(name, c.caption, QString(), [this, action = c.action] { runChild(action); }));
            if (n == 4) {
                const bool staff = form == DoseForm::Staff;
                box->addWidget(addButton(prefix + QStringLiteral("print"),
                    staff ? QStringLiteral("Печать формы №1-ДОЗ") : QStringLiteral("Печать формы №2-ДОЗ"), QString(),
                    [&state, dbfDir, &common, &reports, form] { printDoseForm(state, dbfDir, common, reports, form); }));
            }
        }
        box->addStretch();
        pages->addTab(w, title);
    };
    page(QStringLiteral("Форма №1-ДОЗ"), QStringLiteral("Облучение персонала"), QStringLiteral("f1_"), DoseForm::Staff,
        {{QStringLiteral("Список персонала"), [&state, dbfDir] { prs_br1(state, dbfDir); }},
            {QStringLiteral("Доза внешнего облучения"), [&state, dbfDir] { IDK_Inf(state, dbfDir, u"1", u"c"); }},
            {QStringLiteral("Доза внутреннего облучения"), [&state, dbfDir] { IDK_Inf(state, dbfDir, u"2", u"c"); }},
            {QStringLiteral("Эквивалентные дозы"), [&state, dbfDir, &common] { Cal_13(state, dbfDir, common); }},
            {QStringLiteral("Таблица в радиационно-гигиенический паспорт"),
                [&state, dbfDir, &common, &reports] { passportDoseTable(state, dbfDir, common, reports); }}});
    page(QStringLiteral("Форма №2-ДОЗ"), QStringLiteral("АВАРИЙНОЕ ОБЛУЧЕНИЕ"), QStringLiteral("f2_"), DoseForm::Citizens,
        {{QStringLiteral("Список персонала и граждан"), [&state, dbfDir] { prs_br2(state, dbfDir); }},
            {QStringLiteral("Доза внешнего облучения"), [&state, dbfDir] { IDK_Inf(state, dbfDir, u"1", u"a"); }},
            {QStringLiteral("Доза внутреннего облучения"), [&state, dbfDir] { IDK_Inf(state, dbfDir, u"2", u"a"); }},
            {QStringLiteral("Эквивалентные дозы"), [&state, dbfDir, &common] { Cal_22(state, dbfDir, common); }},
            {QStringLiteral("Дозы аварийного облучения граждан "),
                [&state, dbfDir, &common] { citizensDoseTotals(state, dbfDir, common); }}});
    layout->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")));
    resize(560, 420);
}

void edt_br12(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports)
{
    openOrganisationYear(state, dbfDir, common);
    Edt_br12 form(state, dbfDir, common, reports);
    kit::runModal(form);
}

} // namespace organisation
