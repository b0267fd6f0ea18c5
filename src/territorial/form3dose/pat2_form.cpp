#include "territorial/form3dose/pat2_form.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/pat2_pages.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

const QString examinedCaption = QStringLiteral("Количество исследоваия, ед");

// The abbreviation a row caption uses, explained in its tool tip.
QString abbreviationTip(const QString& caption)
{
    if (caption.contains(u"ЖКТ"))
        return QStringLiteral("ЖКТ - желудочно-кишечный тракт");
    if (caption.contains(u"МВС"))
        return QStringLiteral("МВС - мочевыводящая система");
    if (caption.contains(u"ЧЛО"))
        return QStringLiteral("ЧЛО - челюстно-лицевая область");
    return {};
}

QLabel* rowCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setToolTip(abbreviationTip(text));
    return label;
}

} // namespace

Pat2Form::Pat2Form(dbf::Table& pat2, Form3Tables& tables, const State& state, const QString& heading,
                   QWidget* parent)
    : kit::Form(Closable::ByEscape, parent)
    , pat2_(pat2)
    , tables_(tables)
    , editable_(state.glyeare)
{
    setWindowTitle(QStringLiteral("Количество процедур и исследований"));
    if (editable_) {
        tables_.create(tables_.wrk1, QStringLiteral("1"));
        tables_.create(tables_.wrk2, QStringLiteral("1"));
    }
    binder_ = new kit::FieldBinder(pat2_, this);
    auto* layout = new QVBoxLayout(this);
    QLineEdit* line = headingLine(heading, this);
    line->setObjectName(QStringLiteral("n_form"));
    kit::nameInput(line, QStringLiteral("Количество процедур и исследований"));
    layout->addWidget(line);
    method_ = new QLineEdit(this);
    method_->setObjectName(QStringLiteral("n_metod"));
    method_->setReadOnly(true);
    method_->setAlignment(Qt::AlignCenter);
    kit::nameInput(method_, QStringLiteral("Метод"));
    layout->addWidget(method_);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    for (int p = 1; p <= Pat2Pages::pages; ++p) {
        pages_->addTab(page(p), Pat2Pages::page(p).tab);
        pages_->setTabToolTip(p - 1, Pat2Pages::page(p).tip);
    }
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(QStringLiteral("exit"), kit::withExitMnemonic(QStringLiteral("В    ы   х    о    д")),
                                 {}, [this] { exit(); }));
    layout->addLayout(buttons);
    binder_->load();
    binder_->setEditable(editable_);
    connect(pages_, &QTabWidget::currentChanged, this, &Pat2Form::pageChanged);
    pageChanged(0);
}

QWidget* Pat2Form::page(int p)
{
    const Pat2Pages::Page& described = Pat2Pages::page(p);
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    int line = 0;
    QList<QWidget*> above; // the last box of each column
    if (described.split) {
        grid->addWidget(new QLabel(QStringLiteral("Количество процедур, ед"), page), line, 1, 1, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel(examinedCaption, page), line++, 3, 2, 1, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("пленочные"), page), line, 1, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("цифровые"), page), line++, 2, Qt::AlignCenter);
    } else {
        if (p == 5) {
            grid->addWidget(new QLabel(QStringLiteral("Прочие"), page), line, 0);
            grid->addWidget(new QLabel(QStringLiteral("(интервенционная радиология)"), page), line + 1, 0);
        }
        grid->addWidget(new QLabel(examinedCaption, page), line++, 1, Qt::AlignCenter);
        if (p == 3)
            grid->addWidget(new QLabel(QStringLiteral("(Исследования только  с УРИ)"), page), line, 1, Qt::AlignCenter);
        if (p == 3 || p == 5)
            ++line;
    }
    for (int row = 1; row <= described.captions.size(); ++row, ++line) {
        const QString& caption = described.captions.at(row - 1);
        grid->addWidget(rowCaption(caption, page), line, 0);
        QStringList fields{Pat2Pages::film(p, row)};
        if (described.split)
            fields << Pat2Pages::digital(p, row) << Pat2Pages::examined(p, row);
        for (int column = 0; column < fields.size(); ++column) {
            auto* box = new kit::NumberEdit(10, 0, page);
            box->setObjectName(fields.at(column));
            kit::nameInput(box, caption);
            kit::sizeForField(box, 10);
            binder_->bind(box, fields.at(column));
            grid->addWidget(box, line, column + 1, Qt::AlignHCenter);
            if (above.size() <= column)
                above.append(box);
            above[column] = box;
        }
    }
    if (p == 4) // the КТ rows the form counts elsewhere, for reference only
        for (const char16_t* text : {u"- почки, МВС", u"- ребра и грудина", u"- верхняя часть ЖКТ", u"- нижняя часть ЖКТ"})
            grid->addWidget(rowCaption(QString::fromUtf16(text), page), line++, 0);

    const QString total = p == 5 ? QStringLiteral("Всего:") : QStringLiteral("Всего");
    if (editable_)
        grid->addWidget(addButton(QStringLiteral("total%1").arg(p), total, {}, [this, p] { showTotals(p); }), line, 0);
    else
        grid->addWidget(new QLabel(total, page), line, 0);
    // A total stands under its column, as wide as the boxes it adds up, its
    // figures where theirs are.
    const int columns = described.split ? 3 : 1;
    QList<QLabel*> sums;
    for (int column = 0; column < columns; ++column) {
        const QWidget* box = above.at(column);
        auto* sum = new QLabel(page);
        sum->setObjectName(QStringLiteral("sum%1_%2").arg(p).arg(column + 1));
        sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sum->setFixedWidth(box->width());
        const int inner = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 2;
        sum->setContentsMargins(0, 0, inner, 0);
        grid->addWidget(sum, line, column + 1, Qt::AlignHCenter);
        sums << sum;
    }
    totals_ << sums;
    grid->setRowStretch(line + 1, 1);
    grid->setColumnStretch(columns + 1, 1);
    return page;
}

void Pat2Form::showTotals(int p)
{
    const QList<double> sums = Pat2Pages::totals(p, pat2_);
    const QList<QLabel*>& labels = totals_.at(p - 1);
    for (int column = 0; column < labels.size(); ++column)
        labels.at(column)->setText(dbf::numberText(sums.at(column), 0));
}

void Pat2Form::pageChanged(int index)
{
    for (int i = 0; i < pages_->count(); ++i)
        pages_->tabBar()->setTabTextColor(i, i == index ? Qt::black : Qt::gray);
    n_metod_ = Pat2Pages::page(index + 1).method;
    method_->setText(n_metod_);
    showTotals(index + 1);
}

bool Pat2Form::transfer()
{
    // Without reference doses every dose would be written as 0.
    if (!tables_.hasReference()) {
        shared::SayOk(u"Нет средних доз на процедуру в таблице s_dos:", u"количества не перенесены в таблицы 1000 и 1100.");
        return false;
    }
    tables_.sdp.first();
    if (tables_.seek(tables_.wrk1, QStringLiteral("1")) && tables_.seek(tables_.wrk2, QStringLiteral("1")))
        Pat2Pages::transfer(pat2_, tables_.wrk1, tables_.wrk2, tables_.sdp, tables_.cells());
    return true;
}

void Pat2Form::exit()
{
    if (editable_)
        transfer();
    leave();
}

void pat_2(Form3Tables& tables, const State& state, const QString& heading)
{
    dbf::Table wrk0 = catalogueOf(tables.dbfDir()).openTable(u"pat_2");
    if (!wrk0.seek(wrk0.makeKey({state.gnyearw, state.gccodpr})))
        wrk0.append({{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), state.gccodpr}});
    Pat2Form form(wrk0, tables, state, heading);
    kit::runModal(form);
}

} // namespace territorial
