/*
 * Builds small forms in code, shows them and checks what the first show settles: how wide the form
 * opens for the grids in it, and which widget gets the focus. The width tests fill their table
 * views through grid() and compare the result with the column widths and the screen, and the focus
 * test finds the chosen widget by its object name. Sizing, pages and focus wishes are set before
 * show(), because it is the show that is under test. The tests share no state, and each form takes
 * its widgets with it when it goes out of scope.
 */
#include "kit/first_show.h"
#include "kit/form.h"

#include <QCoreApplication>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A grid of `columns` columns whose every cell holds `text`.
QTableView* grid(int columns, const QString& text, QWidget* parent)
{
    // The model gets the same parent as the view because setModel() does not take ownership; the
    // parent frees both.
    auto* model = new QStandardItemModel(5, columns, parent);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(text));
    auto* view = new QTableView(parent);
    view->setModel(model);
    return view;
}

// Compares with the outer width of the view. The tests also compare the header's length with the
// viewport, the inner part that shows the cells.
bool columnsWhole(const QTableView* view)
{
    return kit::wholeColumnsWidth(view) <= view->width();
}

int screenWidth(const QWidget& form)
{
    return form.screen()->availableGeometry().width();
}

TEST(FirstShow, AFormOpensWideEnoughForTheColumnsOfEveryGrid)
{
    // The name has 43 characters; its first 12 fill the grid on the visible page.
    const QString name = QStringLiteral("Константинопольский Александр Владиславович");
    struct Case {
        const char* what;
        std::function<void(QTableView*)> sizing;
    };
    const Case cases[] = {
        {"sized to contents before showing", [](QTableView* v) { v->resizeColumnsToContents(); }},
        {"the last column stretched", [](QTableView* v) {
             // The stretch comes after the sizing, so the last column starts from the width of its
             // contents and can grow from there.
             v->resizeColumnsToContents();
             v->horizontalHeader()->setStretchLastSection(true);
         }},
        {"sizing itself", [](QTableView* v) {
             v->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
         }},
        {"a narrow last column stretched", [](QTableView* v) {
             v->horizontalHeader()->setStretchLastSection(true);
             v->resizeColumnsToContents();
             // The texts are shortened after the columns were measured, so the last column was
             // measured for the long name and not for "XII" and "0.0".
             v->model()->setHeaderData(v->model()->columnCount() - 1, Qt::Horizontal, QStringLiteral("XII"));
             for (int r = 0; r < v->model()->rowCount(); ++r)
                 v->model()->setData(v->model()->index(r, v->model()->columnCount() - 1), QStringLiteral("0.0"));
         }},
        {"one column stretched", [](QTableView* v) {
             v->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
             // Has to follow the call without an index, which sets the mode of all the sections
             // and would undo the stretch of column 0.
             v->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Form form(kit::Form::Closable::Yes);
        auto* layout = new QVBoxLayout(&form);
        auto* pages = new QTabWidget(&form);
        layout->addWidget(pages);
        // A form that measured just the page on show would open for 12 characters and cut the 43
        // of the second page.
        QTableView* shown = grid(2, name.left(12), pages);
        QTableView* turned = grid(2, name, pages); // on the page not shown, the wider
        // The sizing needs the model that grid() has already set: without it the header has no
        // sections to size.
        c.sizing(shown);
        c.sizing(turned);
        pages->addTab(shown, QStringLiteral("1"));
        pages->addTab(turned, QStringLiteral("2"));
        // On a narrower screen the form could not hold the grid, and the checks below would fail
        // for a reason that is not theirs.
        ASSERT_LT(kit::wholeColumnsWidth(turned), screenWidth(form)) << "the case must fit the screen";
        form.show();
        // Lets the pending layout and stretch work finish before the widths are read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(columnsWhole(shown));
        // A header longer than the viewport would bring up the horizontal scroll bar.
        EXPECT_LE(shown->horizontalHeader()->length(), shown->viewport()->width());
        pages->setCurrentIndex(1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(columnsWhole(turned)) << kit::wholeColumnsWidth(turned) << " in " << turned->width();
        EXPECT_LE(turned->horizontalHeader()->length(), turned->viewport()->width());
    }
}

TEST(FirstShow, AGridWiderThanTheScreenWidensTheFormToTheScreenOnly)
{
    kit::Form form(kit::Form::Closable::Yes);
    auto* layout = new QVBoxLayout(&form);
    // 40 columns of 19 letters make 760 letters in a row, to exceed the width of the screen.
    QTableView* view = grid(40, QStringLiteral("Константинопольский"), &form);
    view->resizeColumnsToContents();
    layout->addWidget(view);
    form.show();
    EXPECT_LE(form.width(), screenWidth(form));
    // The lower bound shows that the form did widen: on a screen 1920 wide it must come out above
    // 1728 and at most 1920.
    EXPECT_GT(form.width(), screenWidth(form) * 9 / 10);
}

TEST(FirstShow, AFormIsNeverNarrowedForItsGrids)
{
    kit::Form form(kit::Form::Closable::Yes);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(grid(1, QStringLiteral("1"), &form));
    // One column holding "1" needs far less than 700, so a form fitted exactly to its grid would
    // shrink here.
    form.resize(700, 300);
    form.show();
    EXPECT_EQ(form.width(), 700);
}

TEST(FirstShow, TheFirstFocusIsTheFirstInputThatCanBeChanged)
{
    struct Case {
        const char* what;
        // Fills the form before it is shown; `focused` is the object name of the widget expected
        // to have the focus afterwards.
        std::function<void(kit::Form&, QVBoxLayout*)> build;
        const char* focused;
    };
    const auto readOnly = [](kit::Form& form, QVBoxLayout* layout, const char* name) {
        auto* box = new QLineEdit(QStringLiteral("2007"), &form);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        layout->addWidget(box);
    };
    // Returns the widget so that a case can go on to disable it or give it the focus.
    const auto widget = [](QWidget* w, QVBoxLayout* layout, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    };
    const Case cases[] = {
        {"past read-only boxes", [&](kit::Form& f, QVBoxLayout* l) {
             readOnly(f, l, "year");
             readOnly(f, l, "method");
             // The button can take the focus but holds nothing to change, so it is passed over as
             // the read-only boxes are.
             widget(new QPushButton(QStringLiteral("Всего"), &f), l, "total");
             widget(new QLineEdit(&f), l, "count");
         }, "count"},
        {"past a disabled box to a check box", [&](kit::Form& f, QVBoxLayout* l) {
             readOnly(f, l, "year");
             widget(new QLineEdit(&f), l, "disabled")->setEnabled(false);
             widget(new QCheckBox(QStringLiteral("да"), &f), l, "flag");
         }, "flag"},
        {"past a box on a page not shown", [&](kit::Form& f, QVBoxLayout* l) {
             readOnly(f, l, "year");
             auto* pages = new QTabWidget(&f);
             l->addWidget(pages);
             auto* first = new QWidget;
             new QLineEdit(first);
             first->findChild<QLineEdit*>()->setObjectName(QStringLiteral("shown"));
             auto* second = new QWidget;
             new QLineEdit(second);
             second->findChild<QLineEdit*>()->setObjectName(QStringLiteral("not shown"));
             // The page that will be hidden joins the form first, so picking the first box by
             // order of arrival would give the wrong one.
             pages->addTab(second, QStringLiteral("2"));
             pages->insertTab(0, first, QStringLiteral("1"));
             // Inserting a page before the current one leaves that one on show, so the new first
             // page has to be chosen here.
             pages->setCurrentIndex(0);
         }, "shown"},
        {"nothing to change: the first that is no read-only box", [&](kit::Form& f, QVBoxLayout* l) {
             readOnly(f, l, "year");
             widget(new QPushButton(QStringLiteral("В ы х о д"), &f), l, "exit");
         }, "exit"},
        {"the form's own choice", [&](kit::Form& f, QVBoxLayout* l) {
             readOnly(f, l, "year");
             widget(new QLineEdit(&f), l, "count");
             // The focus is set before the show. The form must keep it, although "count" could be
             // changed and comes earlier.
             widget(new QPushButton(QStringLiteral("В ы х о д"), &f), l, "exit")->setFocus();
         }, "exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Form form(kit::Form::Closable::Yes);
        auto* layout = new QVBoxLayout(&form);
        c.build(form, layout);
        form.show();
        // The form's own focus widget is asked, not the application's, so the result does not
        // depend on the window being activated.
        ASSERT_TRUE(form.focusWidget());
        EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.focused));
    }
}

} // namespace
