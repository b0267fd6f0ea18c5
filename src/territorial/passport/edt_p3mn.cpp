#include "territorial/passport/edt_p3mn.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "kit/form_helpers.h"
#include "kit/run_modal.h"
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

const char16_t* const kinds[] = {u"Флюорографические",       u"Рентгенографические", u"Рентгеноскопические",
                                 u"Компьютерная томография", u"Радионуклидные",      u"Прочие"};

QString field(const char* prefix, int kind)
{
    return QString::fromLatin1(prefix) + QString::number(kind);
}

} // namespace

EdtP3mnForm::EdtP3mnForm(State& state, const QString& dbfDir, QWidget* parent) : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("3. Дозы облучения граждан за счет деятельности организации"));
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    common_ = catalogue.openTable(u"common");
    common_.seek(state.gcstrf);
    metDosf_ = catalogue.openTable(u"met_dosf");
    if (!dbf::KeyRange::ofParts(metDosf_, {state.gnyearw, state.gccodpr}).first())
        metDosf_.append({{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), state.gccodpr}});
    double procedures = 0;
    for (int k = 1; k <= 6; ++k)
        procedures += metDosf_.number(field("fpr_", k));
    metDosf_.setValue(u"sum_pr", procedures);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_, 1);
    pages_->addTab(new PersonnelPage(common_, state.glyeare && state.copy_pco, pages_),
                   QStringLiteral("3.1-3.2 Годовые дозы облучения персонала"));
    pages_->addTab(medicalPage(), QStringLiteral("3.3 Годовые дозы медицинского облучения"));
    if (state.glyeare) {
        remindOnFirstClick(pages_, 0, QStringLiteral("Предварительно НЕОБХОДИМО заполнить форму №1-ДОЗ"));
        remindOnFirstClick(pages_, 1, QStringLiteral("Предварительно НЕОБХОДИМО заполнить форму №3-ДОЗ"));
    }
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

QWidget* EdtP3mnForm::medicalPage()
{
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    const QString headers[] = {QStringLiteral("Виды медицинских\nисследований"), QStringLiteral("Количество\nпроцедур,\nединиц"),
                               QStringLiteral("Средняя\nэффективная доза,\nмЗв за 1 процедуру"),
                               QStringLiteral("Коллективная\nдоза,\nчел.-Зв/год")};
    for (int c = 0; c < 4; ++c) {
        auto* label = new QLabel(headers[c], page);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, c);
    }
    auto shown = [page, grid](const QString& name, const QString& text, const QString& spoken, int row, int column) {
        auto* box = new QLineEdit(text, page);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        kit::nameInput(box, spoken);
        grid->addWidget(box, row, column);
    };
    double procedures = 0, collective = 0;
    for (int k = 1; k <= 6; ++k) {
        const QString kind = QString::fromUtf16(kinds[k - 1]);
        grid->addWidget(new QLabel(kind, page), k, 0);
        const double fpr = metDosf_.number(field("fpr_", k)), fkd = metDosf_.number(field("fkd_", k));
        procedures += fpr;
        collective += fkd;
        shown(field("fpr_", k), shownNumber(fpr, 0), kind + QStringLiteral(" количество процедур"), k, 1);
        shown(field("fsd_", k), shownNumber(metDosf_.number(field("fsd_", k)), 2), kind + QStringLiteral(" средняя доза"), k, 2);
        shown(field("fkd_", k), shownNumber(fkd, 6), kind + QStringLiteral(" коллективная доза"), k, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Итого:"), page), 7, 0);
    shown(QStringLiteral("sum_pr"), shownNumber(procedures, 0), QStringLiteral("Итого количество процедур"), 7, 1);
    shown(QStringLiteral("sum_sd"), procedures > 0 ? dbf::numberText(1000 * collective / procedures, 2) : QString(), QStringLiteral("Итого средняя доза"), 7, 2);
    shown(QStringLiteral("sum_dos"), shownNumber(metDosf_.number(u"sum_dos"), 6), QStringLiteral("Итого коллективная доза"), 7, 3);
    grid->setRowStretch(8, 1);
    return page;
}

void edt_p3mn(State& state, const QString& dbfDir)
{
    EdtP3mnForm form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
