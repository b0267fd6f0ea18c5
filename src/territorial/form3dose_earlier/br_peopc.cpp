#include "territorial/form3dose_earlier/br_peopc.h"

#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/page_press.h"
#include "kit/run_modal.h"
#include "territorial/form3dose_earlier/territory_summary.h"
#include "territorial/shell/state.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

BrPeopcForm::BrPeopcForm(dbf::Table& people, dbf::Table& rows, const State& state, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , people_(people)
    , rows_(rows)
    , state_(state)
{
    setWindowTitle(QStringLiteral("Количество населения и пациентов в обобщенной форме №3-ДОЗ"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    auto* counts = new QWidget(pages_);
    auto* form = new QFormLayout(counts);
    auto* binder = new kit::FieldBinder(people_, this);
    const char16_t* labels[] = {u"Количество человек, проживающих на обслуживаемой территории",
                                u"Количество человек, прошедших (получивших) рентгенорадиологические процедуры"};
    const char* fields[] = {"human", "patient1"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new kit::NumberEdit(10, 0, counts);
        box->setObjectName(QString::fromLatin1(fields[i]));
        binder->bind(box, QString::fromLatin1(fields[i]));
        kit::addLabelledRow(form, QString::fromUtf16(labels[i]), box);
    }
    binder->load();
    binder->setEditable(state.glyeare);
    pages_->addTab(counts, QStringLiteral("Население и пациенты"));

    auto* doses = new QWidget(pages_);
    auto* dosesLayout = new QVBoxLayout(doses);
    dosesLayout->addWidget(new QLabel(QStringLiteral("Средняя индивидуальная годовая эффективная доза (мЗв)"), doses));
    dosesLayout->addLayout(MeanAnnualDoses::grid(doses, boxes_));
    dosesLayout->addStretch();
    kit::PagePress::watch(doses, [this] { means(); });
    pages_->addTab(doses, QStringLiteral("Справка по дозам"));
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В      ы      х      о      д")));
    layout->addLayout(buttons);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            means();
    });
}

void BrPeopcForm::means()
{
    kit::FieldBinder::commitFocusedEditor();
    summaryMeans(people_, rows_, state_).show(boxes_);
}

void br_peopc(dbf::Table& people, dbf::Table& rows, const State& state)
{
    BrPeopcForm form(people, rows, state);
    kit::runModal(form);
}

} // namespace territorial
