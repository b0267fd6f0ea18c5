#include "territorial/passport/personnel_page.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace territorial {

namespace {

const char16_t* const bandLabels[] = {u"0 - 1", u"1 - 2", u"2 - 5", u"5 -12,5", u"12,5 - 20", u"20 - 50", u"> 50"};

double meanDose(double collective, double people)
{
    return people > 0 ? 1000 * collective / people : 0;
}

QLineEdit* shownBox(const QString& name, const QString& text, const QString& spoken, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    kit::nameInput(box, spoken);
    return box;
}

} // namespace

QString shownNumber(double value, int decimals)
{
    return value == 0 ? QString() : dbf::numberText(value, decimals);
}

PersonnelPage::PersonnelPage(dbf::Table& common, bool editable, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    auto header = [this, grid](const QString& text, int row, int column, int span = 1) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, row, column, 1, span);
    };
    header(QStringLiteral("Группа  персонала"), 0, 0);
    header(QStringLiteral("Чис- лен- ность"), 0, 1);
    header(QStringLiteral("чел."), 1, 1);
    header(QStringLiteral("Коллективная доза"), 0, 2);
    header(QStringLiteral("чел.-Зв/год"), 1, 2);
    header(QStringLiteral("Средняя индивидуальная доза"), 0, 3);
    header(QStringLiteral("мЗв/год"), 1, 3);
    header(QStringLiteral("Численность персонала (чел.), имеющего индивидуальную дозу в диапазоне (мЗв/год) :"), 0, 4, 7);
    for (int band = 0; band < 7; ++band)
        header(QString::fromUtf16(bandLabels[band]), 1, 4 + band);

    auto* binder = new kit::FieldBinder(common, this);
    const bool onRow = common.recno() > 0;
    const double persA = onRow ? common.number(u"pers_a") : 0, persB = onRow ? common.number(u"pers_b") : 0;
    const double colA = onRow ? common.number(u"col_a") : 0, colB = onRow ? common.number(u"col_b") : 0;
    const struct {
        const char16_t* caption;
        QChar group;
        double people, collective;
    } groups[] = {{u"Группа  А", u'a', persA, colA}, {u"Группа  Б", u'b', persB, colB}};
    int row = 2;
    for (const auto& g : groups) {
        const QString caption = QString::fromUtf16(g.caption);
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto bound = [&](const QString& field, int width, int decimals, int column, const QString& spoken) {
            auto* box = new kit::NumberEdit(width, decimals, this);
            box->setObjectName(field);
            kit::nameInput(box, caption + u' ' + spoken);
            binder->bind(box, field);
            grid->addWidget(box, row, column);
        };
        bound(QStringLiteral("pers_") + g.group, 5, 0, 1, QStringLiteral("численность"));
        bound(QStringLiteral("col_") + g.group, 12, 6, 2, QStringLiteral("коллективная доза"));
        grid->addWidget(shownBox(QStringLiteral("mean_") + g.group, shownNumber(meanDose(g.collective, g.people), 3),
                                 caption + QStringLiteral(" средняя доза"), this),
                        row, 3);
        for (int band = 0; band < 7; ++band)
            bound(QStringLiteral("prs_%1%2").arg(g.group).arg(band + 1), 5, 0, 4 + band,
                  QString::fromUtf16(bandLabels[band]));
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Всего"), this), row, 0);
    grid->addWidget(shownBox(QStringLiteral("pers_t"), shownNumber(persA + persB, 0), QStringLiteral("Всего численность"), this),
                    row, 1);
    grid->addWidget(shownBox(QStringLiteral("col_t"), shownNumber(colA + colB, 6), QStringLiteral("Всего коллективная доза"), this),
                    row, 2);
    grid->addWidget(shownBox(QStringLiteral("mean_t"), shownNumber(meanDose(colA + colB, persA + persB), 3),
                             QStringLiteral("Всего средняя доза"), this),
                    row, 3);
    grid->setRowStretch(row + 1, 1);
    binder->setEditable(editable);
}

} // namespace territorial
