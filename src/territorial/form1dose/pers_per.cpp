#include "territorial/form1dose/pers_per.h"

#include "kit/form_helpers.h"
#include "kit/run_modal.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

// Field order of the four codes in the grid: external and internal rows, ИДК then groups.
const char* const codeFields[] = {"p_idk_ext", "p_gr_ext", "p_idk_int", "p_gr_int"};

} // namespace

PersPer::PersPer(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
{
    setWindowTitle(QStringLiteral("Периодичность определения доз персонала"));
    readPeriodicity(dbfDir, state_);
    per_dose_ = catalogueOf(dbfDir).openTable(u"per_dose");
    per_dose_.seek(state_.gcstrf, dbf::SeekMode::WholeKey);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Метод определения доз"), this), 0, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Облучение"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("при помощи ИДК"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("без ИДК"), this), 1, 2);
    const QString rows[] = {QStringLiteral("Внешнее"), QStringLiteral("Внутреннее")};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(rows[r], this), r + 2, 0);
        for (int c = 0; c < 2; ++c) {
            const QString field = QString::fromLatin1(codeFields[r * 2 + c]);
            auto* list = new QComboBox(this);
            list->setObjectName(field);
            list->addItems(periodicityTexts());
            const int code = per_dose_.trimmedText(field).toInt();
            list->setCurrentIndex(code >= 1 && code <= 4 ? code - 1 : -1);
            list->setEnabled(state_.glyeare);
            kit::nameInput(list, rows[r] + (c == 0 ? QStringLiteral(" при помощи ИДК") : QStringLiteral(" без ИДК")));
            grid->addWidget(list, r + 2, c + 1);
            lists_.append(list);
        }
    }
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

void PersPer::onLeave()
{
    if (!state_.glyeare || per_dose_.recno() <= 0)
        return;
    for (QComboBox* list : std::as_const(lists_))
        if (list->currentIndex() >= 0)
            per_dose_.setValue(list->objectName(), QString::number(list->currentIndex() + 1));
}

void Pers_Per(State& state, const QString& dbfDir)
{
    PersPer form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
