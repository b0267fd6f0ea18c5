/*
 * Builds three pages, counts, doses and means, over one record of wrk1. Input boxes are bound to
 * its fields through binder_; totals and means come back from calc00, which gets the same table,
 * and showTotals puts them on screen. calc refreshes the totals alone, calc3 also the mean texts,
 * their colours and the warnings. Both commit the focused box first. Body parts j run from 1 to 7
 * with 8 for the total, kinds k from 1 to 6 with 7 for the sum, and the arrays are indexed one
 * lower.
 */
#include "territorial/form3dose_earlier/br_dos3.h"

#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/page_press.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose/mdos_att.h"
#include "territorial/form3dose/mean_texts.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

using Cells = EarlierCells;

const char16_t* const bodyParts[Cells::rows] = {
    u"Органы грудной клетки", u"Опорно-двигательная система", u"Желудочно-кишечный тракт", u"Голова (череп)",
    u"Челюсно-лицевая область (включая стоматологию)", u"Мочеполовая система", u"Прочие"};
const char16_t* const kindHeadings[Cells::kinds] = {u"Флюоро - граммы",      u"Рентге - нограммы",
                                                    u"Рентге - носкопии",    u"Компьют.  томография",
                                                    u"Радио-нук- лидные исс.", u"Прочие"};
const QString organsHeading = QStringLiteral("Обследуемые органы,  части тела");
const QString rowHeading = QStringLiteral("   № стро-   ки");
constexpr int firstRow = 3; // grid line of body part 1 (two lines of headings, one of numbers)

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    return label;
}

// The grid line of body part j; the prophylactic sub-row sits under row 1.
int lineOf(int j)
{
    return firstRow + j + (j > 1 ? 1 : 0) - 1;
}

// The captions of the body parts, their numbers and the prophylactic sub-row.
void rowCaptions(QGridLayout* grid, QWidget* page, bool prophylactic)
{
    for (int j = 1; j <= Cells::rows; ++j) {
        grid->addWidget(new QLabel(QString::fromUtf16(bodyParts[j - 1]), page), lineOf(j), 0);
        grid->addWidget(new QLabel(QString::number(j), page), lineOf(j), 1, Qt::AlignCenter);
    }
    if (prophylactic)
        grid->addWidget(new QLabel(QStringLiteral("(в т.ч. профилактические)"), page), firstRow + 1, 0);
    // The total row gets only its number here. Each page adds the caption itself, as a button or a
    // plain label, depending on whether the passport is editable.
    grid->addWidget(new QLabel(QStringLiteral("8"), page), lineOf(8), 1, Qt::AlignCenter);
}

kit::NumberEdit* display(int decimals, const QString& name, QWidget* parent)
{
    auto* box = new kit::NumberEdit(20, decimals, parent);
    // Disabled, so it takes neither focus nor typing. It is not bound to a field either: its value
    // comes from showTotals.
    box->setEnabled(false);
    box->setObjectName(name);
    kit::nameInput(box, name);
    return box;
}

} // namespace

BrDos3Form::BrDos3Form(dbf::Table& wrk1, const dbf::Table* limits, const State& state, const QString& nam_d,
                       QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , wrk1_(wrk1)
    , limits_(limits)
    , state_(state)
    , editable_(state.glyeare)
{
    setWindowTitle(QStringLiteral("Форма №3-ДОЗ  ") + state.gnyearw + QStringLiteral(" год  ") + nam_d);
    warn = [this] { mdos_att(this); };
    // The binder works on the current record, so the table is positioned before anything is
    // loaded. The binder in turn has to exist before the pages, which bind their boxes to it while
    // they are built.
    wrk1_.seek(state.gcstrf);
    binder_ = new kit::FieldBinder(wrk1_, this);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // The order matters: the means have to be tab 2, counted from 0, because the handler below
    // runs calc3 for that index.
    pages_->addTab(countsPage(), QStringLiteral("Количество исследований и процедур"));
    pages_->addTab(dosesPage(), QStringLiteral("Дозы облучения пациентов"));
    pages_->addTab(meansPage(), QStringLiteral("Справка о дозах по процедурам"));
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В  ы  х  о  д")));
    layout->addLayout(buttons);

    binder_->load();
    binder_->setEditable(editable_);
    // Until the first calc3 the means page shows p_bl in every cell.
    for (auto& row : texts_)
        for (QString& text : row)
            text = state.p_bl;
    totals_ = calc00(wrk1_, false, state.p_bl);
    showTotals();
    // Connected last, so that adding the tabs and opening the form do not run calc3. The means and
    // their warnings come when the third page is first brought up.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2)
            calc3();
    });
}

QWidget* BrDos3Form::countsPage()
{
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    grid->setSpacing(2);
    grid->addWidget(heading(organsHeading, page), 0, 0, 2, 1);
    grid->addWidget(heading(rowHeading, page), 0, 1, 2, 1);
    grid->addWidget(heading(QStringLiteral("Кол-во иссл-ваний, единиц"), page), 0, 2, 2, 1);
    grid->addWidget(heading(QStringLiteral("Количество процедур по видам"), page), 0, 3, 1, Cells::kinds);
    for (int k = 1; k <= Cells::kinds; ++k)
        grid->addWidget(heading(QString::fromUtf16(kindHeadings[k - 1]), page), 1, 2 + k);
    for (int c = 1; c <= 9; ++c)
        grid->addWidget(heading(QString::number(c), page), 2, c - 1);
    rowCaptions(grid, page, true);
    auto input = [&](const QString& field, int line, int column) {
        auto* box = new kit::NumberEdit(10, 0, page);
        box->setObjectName(field);
        kit::nameInput(box, field);
        binder_->bind(box, field);
        grid->addWidget(box, line, column);
    };
    for (int j = 1; j <= Cells::rows; ++j) {
        input(Cells::fcis(j), lineOf(j), 2);
        // A combination that dead() rules out gets no box, and its place in the grid stays empty.
        for (int k = 1; k <= Cells::kinds; ++k)
            if (!Cells::dead(j, k))
                input(Cells::fcpr(j, k), lineOf(j), 2 + k);
    }
    for (int k : Cells::prophylacticKinds())
        input(Cells::fcprProphylactic(k), firstRow + 1, 2 + k);
    if (editable_)
        grid->addWidget(addButton(QStringLiteral("total1"), QStringLiteral("Всего:"), {}, [this] { calc(); }), lineOf(8), 0);
    else
        grid->addWidget(new QLabel(QStringLiteral("Всего:"), page), lineOf(8), 0);
    examinationsTotal_ = display(0, QStringLiteral("sfcis_8"), page);
    grid->addWidget(examinationsTotal_, lineOf(8), 2);
    for (int k = 1; k <= Cells::kinds; ++k) {
        // Index 7 is the total row, the only row of procedureTotals_ that gets displays; the
        // single body parts have no sum of procedures on this page.
        procedureTotals_[7][k - 1] = display(0, QStringLiteral("sfcpr_8%1").arg(k), page);
        grid->addWidget(procedureTotals_[7][k - 1], lineOf(8), 2 + k);
    }
    grid->setRowStretch(lineOf(8) + 1, 1);
    return page;
}

QWidget* BrDos3Form::dosesPage()
{
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    grid->setSpacing(2);
    grid->addWidget(heading(organsHeading, page), 0, 0, 2, 1);
    grid->addWidget(heading(rowHeading, page), 0, 1, 2, 1);
    grid->addWidget(heading(QStringLiteral("Коллективные дозы пациентов от каждого вида процедур, чел.-Зв/год"), page), 0, 2,
                    1, Cells::kinds);
    // There is no column of examinations here, so kind k stands one column further left than on
    // the counts page, in 1 + k, and the sum over the kinds in column 8.
    for (int k = 1; k <= Cells::kinds; ++k) {
        grid->addWidget(heading(QString::fromUtf16(kindHeadings[k - 1]), page), 1, 1 + k);
        grid->addWidget(heading(QString::number(Cells::doseColumn(k)), page), 2, 1 + k);
    }
    grid->addWidget(heading(QStringLiteral("Суммарная доза, чел.-Зв/год"), page), 0, 8, 2, 1);
    grid->addWidget(heading(QStringLiteral("1"), page), 2, 0);
    grid->addWidget(heading(QStringLiteral("2"), page), 2, 1);
    grid->addWidget(heading(QStringLiteral("16"), page), 2, 8);
    rowCaptions(grid, page, true);
    auto input = [&](const QString& field, int line, int column) {
        auto* box = new kit::NumberEdit(20, 10, page);
        box->setObjectName(field);
        kit::nameInput(box, field);
        binder_->bind(box, field);
        grid->addWidget(box, line, column);
    };
    for (int j = 1; j <= Cells::rows; ++j) {
        for (int k = 1; k <= Cells::kinds; ++k)
            if (!Cells::dead(j, k))
                input(Cells::fcd(j, k), lineOf(j), 1 + k);
        // Index 6 holds the sum over the six kinds. For row 1 it is named sfcd_17, and the sum of
        // the prophylactic sub-row below it sfcd_171.
        doseTotals_[j - 1][6] = display(10, QStringLiteral("sfcd_%1%2").arg(j).arg(Cells::kinds + 1), page);
        grid->addWidget(doseTotals_[j - 1][6], lineOf(j), 8);
    }
    for (int k : Cells::prophylacticKinds())
        input(Cells::fcdProphylactic(k), firstRow + 1, 1 + k);
    prophylacticTotal_ = display(10, QStringLiteral("sfcd_171"), page);
    grid->addWidget(prophylacticTotal_, firstRow + 1, 8);
    if (editable_)
        grid->addWidget(addButton(QStringLiteral("total2"), QStringLiteral("Всего:"), {}, [this] { calc(); }), lineOf(8), 0);
    else
        grid->addWidget(new QLabel(QStringLiteral("Всего:"), page), lineOf(8), 0);
    // The seventh round adds the grand total, under the column of row sums.
    for (int k = 1; k <= Cells::kinds + 1; ++k) {
        doseTotals_[7][k - 1] = display(10, QStringLiteral("sfcd_8%1").arg(k), page);
        grid->addWidget(doseTotals_[7][k - 1], lineOf(8), 1 + k);
    }
    grid->setRowStretch(lineOf(8) + 1, 1);
    return page;
}

QWidget* BrDos3Form::meansPage()
{
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    grid->setSpacing(2);
    grid->addWidget(heading(organsHeading, page), 0, 0, 2, 1);
    grid->addWidget(heading(QStringLiteral("Средняя дозы облучения пациентов за одну процедуру (мЗв)"), page), 0, 1, 1,
                    Cells::kinds);
    for (int k = 1; k <= Cells::kinds; ++k)
        grid->addWidget(heading(k == 5 ? QStringLiteral("Радио-нук -лидные исс.") : QString::fromUtf16(kindHeadings[k - 1]), page),
                        1, k);
    grid->addWidget(heading(QStringLiteral("Средняя - доза  по органам (мЗв)"), page), 0, 7, 2, 1);
    // Row 8 holds the means by kind of examination and column 7 the means by organ, so the grid is
    // one larger each way than the body parts and kinds.
    for (int j = 1; j <= 8; ++j) {
        const QString caption = j <= Cells::rows ? QString::fromUtf16(bodyParts[j - 1])
                                                 : QStringLiteral("Средняя доза по методам исследований (мЗв)");
        auto* label = new QLabel(caption, page);
        label->setWordWrap(true);
        grid->addWidget(label, j + 1, 0);
        // A cell without inputs has its mean too: figures can come with an import.
        for (int k = 1; k <= 7; ++k) {
            auto* box = new QLineEdit(page);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setAlignment(Qt::AlignRight);
            box->setObjectName(QStringLiteral("sd%1%2").arg(j).arg(k));
            kit::nameInput(box, caption);
            kit::sizeForField(box, 8);
            means_[j - 1][k - 1] = box;
            grid->addWidget(box, j + 1, k);
        }
    }
    grid->setRowStretch(10, 1);
    // A press on the page works the means out again; while this page stays in front the tab
    // handler does not fire.
    kit::PagePress::watch(page, [this] { calc3(); });
    return page;
}

// Copies totals_, texts_ and colours_ to the screen and works nothing out. After the blanks of the
// constructor only calc3 fills texts_, so a calc renews the totals while the means page keeps its
// last figures until the next calc3.
void BrDos3Form::showTotals()
{
    examinationsTotal_->setValue(totals_.sfcis_8);
    for (int k = 1; k <= Cells::kinds; ++k)
        procedureTotals_[7][k - 1]->setValue(totals_.sfcpr(8, k));
    for (int j = 1; j <= 8; ++j)
        doseTotals_[j - 1][6]->setValue(totals_.sfcd(j, 7));
    for (int k = 1; k <= Cells::kinds; ++k)
        doseTotals_[7][k - 1]->setValue(totals_.sfcd(8, k));
    prophylacticTotal_->setValue(totals_.sfcd_171);
    for (int j = 1; j <= 8; ++j)
        for (int k = 1; k <= 7; ++k)
            if (QLineEdit* box = means_[j - 1][k - 1]) {
                box->setText(texts_[j - 1][k - 1]);
                // colours_ is read only for the seven body parts by six kinds; the total row and
                // column 7 get no colour. The empty style sheet takes an earlier colour off the
                // box.
                const QColor colour = j <= Cells::rows && k <= Cells::kinds ? colours_[j - 1][k - 1] : QColor();
                box->setStyleSheet(colour.isValid() ? QStringLiteral("color: %1").arg(colour.name()) : QString());
            }
}

void BrDos3Form::calc()
{
    // Without this a figure still being typed would not be in the table yet, and calc00 would add
    // up the old one.
    kit::FieldBinder::commitFocusedEditor();
    totals_ = calc00(wrk1_, false, state_.p_bl);
    showTotals();
}

void BrDos3Form::calc3()
{
    kit::FieldBinder::commitFocusedEditor();
    // Held in a local while the message boxes are up, so totals_ and the displays change only
    // after the last one is closed. Each warning is read as three lines and has to hold at least
    // that many.
    const Calc00 computed = calc00(wrk1_, true, state_.p_bl);
    for (const QStringList& lines : computed.warnings)
        shared::SayOk(lines.at(0), lines.at(1), lines.at(2));
    totals_ = computed;
    for (int j = 1; j <= 8; ++j)
        for (int k = 1; k <= 7; ++k)
            texts_[j - 1][k - 1] = totals_.text(j, k);
    // Starts afresh on each run, so a mean that has since been corrected does not bring the
    // warning up again.
    locdos_ = false;
    const bool limited = limits_ && limits_->isOpen() && limits_->recno() > 0;
    for (int j = 1; limited && j <= Cells::rows; ++j)
        for (int k = 1; k <= Cells::kinds; ++k) {
            // Body part 2, kind 3 reads mfcd_23. If that is 0.5, a mean of 0.50 is red and 0.49
            // green: the limit is used as it stands, without the factor of three in
            // MeanTexts::mark.
            const double limit = limits_->number(QStringLiteral("mfcd_%1%2").arg(j).arg(k));
            // A limit of 0 or below is no limit: the cell keeps the colour it has and cannot raise
            // the warning.
            if (limit <= 0)
                continue;
            // The mean as its two decimals read, whatever its width.
            const bool red = totals_.mean(j, k) >= limit;
            colours_[j - 1][k - 1] = red ? MeanTexts::red() : MeanTexts::green();
            locdos_ = locdos_ || red;
        }
    showTotals();
    // Comes after showTotals, so the red figures are already on the page when the box opens. A
    // read-only passport gets the colours without the box.
    if (locdos_ && editable_)
        warn();
}

void br_dos3(dbf::Table& wrk1, const dbf::Table* limits, const State& state, const QString& nam_d)
{
    // Neither table is opened or closed here: both belong to the caller and have to stay open
    // until the modal run returns.
    BrDos3Form form(wrk1, limits, state, nam_d);
    kit::runModal(form);
}

} // namespace territorial
