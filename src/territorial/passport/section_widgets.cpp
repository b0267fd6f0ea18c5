#include "territorial/passport/section_widgets.h"

#include "dbf/key_range.h"
#include "dbf/table.h"
#include "kit/form_helpers.h"
#include "kit/guard.h"
#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

class FirstClick : public QObject {
public:
    FirstClick(QTabWidget* tabs, int page, QString text) : QObject(tabs), page_(page), text_(std::move(text))
    {
        connect(tabs, &QTabWidget::tabBarClicked, this, [this](int index) {
            if (index == page_)
                remind();
        });
        if (QWidget* widget = tabs->widget(page))
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            remind();
        return QObject::eventFilter(watched, event);
    }

private:
    void remind()
    {
        if (shown_)
            return;
        shown_ = true;
        kit::runGuarded([this] { shared::SayOk(text_); });
    }

    int page_;
    QString text_;
    bool shown_ = false;
};

} // namespace

QLineEdit* headingLine(const QString& name_w1, QWidget* parent)
{
    auto* line = new QLineEdit(name_w1, parent);
    line->setObjectName(QStringLiteral("name_w1"));
    line->setReadOnly(true);
    line->setEnabled(false);
    kit::nameInput(line, QStringLiteral("Организация и год"));
    return line;
}

PagedSection pagedSection(QWidget* form, const QString& name_w1)
{
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(headingLine(name_w1, form));
    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);
    auto* pages = new QTabWidget(form);
    pages->setObjectName(QStringLiteral("pages"));
    middle->addWidget(pages, 1);
    return {layout, middle, pages};
}

QWidget* titledPage(const QString& heading, QWidget* content, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(heading, page);
    label->setWordWrap(true);
    layout->addWidget(label);
    content->setParent(page);
    layout->addWidget(content, 1);
    return page;
}

kit::RowGrid* passportGrid(dbf::Table& table, QList<kit::GridColumn> columns, const State& state, QWidget* parent)
{
    return new kit::RowGrid(table, std::move(columns), {QStringLiteral("year"), QStringLiteral("cod")},
                            {state.gnyearw, state.gccodpr}, parent);
}

bool hasPassportRow(const QString& dbfDir, QStringView table, const State& state,
                    const std::function<bool(const dbf::Table&)>& condition)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    if (!catalogue.find(table) || !dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, table)))
        return false;
    dbf::Table t = catalogue.openTable(table);
    dbf::KeyRange rows = dbf::KeyRange::ofParts(t, {state.gnyearw, state.gccodpr});
    for (bool ok = rows.first(); ok; ok = rows.next())
        if (!condition || condition(t))
            return true;
    return false;
}

void remindOnFirstClick(QTabWidget* tabs, int page, const QString& text)
{
    new FirstClick(tabs, page, text);
}

} // namespace territorial
