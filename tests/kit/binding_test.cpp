/*
 * Checks how editors and grid cells bound to a dbf table pass values to and from its current
 * record. The tests share one fixture, which builds a three-row table anew for each of them; some
 * add a form with boxes and a grid over that table. Most drive real focus changes and keystrokes,
 * then read the table back to see when a value was written, refused or left alone. Focus is the
 * thread through it all: leaving a box commits it, a guarded command commits the focused editor
 * before it runs, and a refusal gives the focus back.
 */
#include "kit/field_binder.h"
#include "kit/date_box.h"
#include "kit/field_delegate.h"
#include "kit/column_delegate.h"

#include "dbf/table.h"
#include "form_driver.h"
#include "kit/form.h"
#include "kit/guard.h"
#include "kit/number_edit.h"
#include "kit/table_model.h"
#include "scripted_prompts.h"
#include "temp_program_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testing_support::focusOn;
using testing_support::typeText;

namespace {

// The table has one field for each kind of editor under test. The field widths matter: tests rely
// on name holding 10 characters, dose 8 with 2 decimals, and num 3.
class Bound : public testing::Test {
protected:
    // Declared before the table, so it is destroyed after it: the table's file lies in this
    // folder.
    testing_support::TempProgramFolder dir;
    dbf::Table table;

    void SetUp() override
    {
        table = dbf::Table::create(dir.file(QStringLiteral("dbf/staff.dbf")),
                                   {{QStringLiteral("name"), 'C', 10},
                                    {QStringLiteral("dose"), 'N', 8, 2},
                                    {QStringLiteral("num"), 'N', 3},
                                    {QStringLiteral("arch"), 'L', 1},
                                    {QStringLiteral("note"), 'M', 10},
                                    {QStringLiteral("born"), 'D', 8}});
        const char16_t* names[] = {u"Иванов", u"Петров", u"Сидоров"};
        // The rows get doses 0, 1.25 and 2.5, so arch is false for the first and true for the
        // other two. The zero is used by tests that expect an empty box or cell.
        double dose = 0;
        for (const char16_t* n : names) {
            table.appendBlank();
            table.setValue(u"name", QString::fromUtf16(n));
            table.setValue(u"dose", dose);
            table.setValue(u"arch", dose > 1);
            dose += 1.25;
        }
        // Appending leaves the table on the last row. A binder shows the current record, so the
        // tests start from Иванов only because of this step.
        table.first();
    }
};

// A form with a grid and editors over the same table, as the row editors have.
struct RowEditor {
    // First member, so it exists before the editors that take it as parent and is destroyed after
    // the binder and the model.
    kit::Form form{kit::Form::Closable::Yes};
    QLineEdit* name = new QLineEdit(&form);
    kit::NumberEdit* dose = new kit::NumberEdit(8, 2, &form);
    QPlainTextEdit* note = new QPlainTextEdit(&form);
    QComboBox* combo = new QComboBox(&form);
    QTableView* grid = new QTableView(&form);
    kit::FieldBinder binder;
    kit::TableModel model;

    // The third value given for dose makes that column read-only in the grid, though its box can
    // still be edited. The yesNo function turns arch into да or нет.
    explicit RowEditor(dbf::Table& table)
        : binder(table), model(table, {{QStringLiteral("name"), QStringLiteral("Фамилия")},
                                       {QStringLiteral("dose"), QStringLiteral("Доза"), true},
                                       {QStringLiteral("arch"), QStringLiteral("Архив"), false, kit::TableModel::yesNo}})
    {
        auto* layout = new QVBoxLayout(&form);
        // The combo box is laid out but not bound here; a test that needs it binds it itself.
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Иванов"), QStringLiteral("Петров")});
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(dose), static_cast<QWidget*>(note),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(grid)})
            layout->addWidget(w);
        binder.bind(name, QStringLiteral("name"));
        binder.bind(dose, QStringLiteral("dose"));
        binder.bind(note, QStringLiteral("note"));
        // The model must be set before follow is called, because setModel gives the view a new
        // selection model.
        grid->setModel(&model);
        model.follow(grid->selectionModel());
        // Choosing a grid row moves the table, and this signal then makes the binder reload the
        // boxes. Without it they would go on showing the record that was left.
        QObject::connect(&model, &kit::TableModel::currentRecordChanged, &binder, &kit::FieldBinder::load);
        form.show();
    }
};

TEST_F(Bound, ATypedValueReachesTheRowWhenTheBoxIsLeft)
{
    RowEditor ed(table);
    EXPECT_EQ(ed.name->text(), QStringLiteral("Иванов"));
    focusOn(ed.name);
    ed.name->selectAll();
    typeText(ed.name, QStringLiteral("Орлова"));
    // Typing alone changes only the box. The table keeps the old name until the focus moves to the
    // note.
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("Иванов"));
    focusOn(ed.note);
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("Орлова"));
    typeText(ed.note, QStringLiteral("примечание"));
    focusOn(ed.name);
    EXPECT_EQ(table.text(u"note"), QStringLiteral("примечание"));
}

// Commands that do not take the focus: the value typed is still written first.
TEST_F(Bound, ACommandRunsAfterTheFocusedEditorIsCommitted)
{
    // The name of each case is also the text typed into the box. Each command puts into seen what
    // the table holds once the command has had its chance to run.
    struct Case {
        const char* name;
        std::function<void(RowEditor&, QString& seen, dbf::Table&)> command;
    } cases[] = {
        {"menu entry", [](RowEditor&, QString& seen, dbf::Table& t) {
             kit::runGuarded([&] { seen = t.trimmedText(u"name"); });
         }},
        {"leaving the form", [](RowEditor& ed, QString& seen, dbf::Table& t) {
             ed.form.leave();
             seen = t.trimmedText(u"name");
         }},
        {"row move", [](RowEditor& ed, QString& seen, dbf::Table& t) {
             // Selecting row 1 moves the table to the second record, so the command returns to the
             // first to read what was written. Had the commit come after the move, the text would
             // be in the wrong record.
             ed.grid->selectionModel()->setCurrentIndex(ed.model.index(1, 0), QItemSelectionModel::ClearAndSelect);
             t.first();
             seen = t.trimmedText(u"name");
         }},
    };
    for (const Case& c : cases) {
        table.first();
        RowEditor ed(table);
        focusOn(ed.name);
        ed.name->selectAll();
        // Cut to the field's 10 characters: "leaving the form" is typed as "leaving th", so the
        // width limit plays no part in the result.
        typeText(ed.name, QString::fromUtf8(c.name).left(10));
        QString seen;
        c.command(ed, seen, table);
        EXPECT_EQ(seen, QString::fromUtf8(c.name).left(10)) << c.name;
    }
}

TEST_F(Bound, CharactersTheCodePageCannotHoldAreRefusedAtTheEditor)
{
    RowEditor ed(table);
    focusOn(ed.name);
    ed.name->clear();
    // Refusal works by character, not by word: the snowman is dropped, while the letters around it
    // and the euro sign, which the code page has, stay.
    typeText(ed.name, QStringLiteral("Ли☃за€"));
    EXPECT_EQ(ed.name->text(), QStringLiteral("Лиза€"));
    focusOn(ed.note);
    typeText(ed.note, QStringLiteral("a☃b"));
    EXPECT_EQ(ed.note->toPlainText(), QStringLiteral("ab"));
    // A combo box takes typed text as well as its list.
    ed.binder.bind(ed.combo, QStringLiteral("name"));
    focusOn(ed.combo);
    ed.combo->lineEdit()->clear();
    typeText(ed.combo->lineEdit(), QStringLiteral("x☃y"));
    EXPECT_EQ(ed.combo->currentText(), QStringLiteral("xy"));
    // The name box and the combo box are now bound to the same field. The name box wrote its text
    // when it was left earlier; leaving the combo box writes "xy" over it.
    focusOn(ed.note);
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("xy"));
}

TEST_F(Bound, NumberBoxesShowNothingAtZeroAndTakeOnlyNumbers)
{
    RowEditor ed(table);
    // The first record's dose is 0, which shows as an empty box and not as "0.00".
    EXPECT_EQ(ed.dose->text(), QString());
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"12.345", "12.34"}, {"1a2", "12"}, {"-3.5", "-3.5"}, {"123456", "12345"}, {"1,5", "15"},
    };
    // Each key is taken or refused by itself. Of "12.345" the third decimal is refused; "123456"
    // stops at five digits, since 8 places less the point and two decimals leave 5. A comma is not
    // read as a decimal point, so "1,5" becomes "15".
    for (const Case& c : cases) {
        ed.dose->clear();
        typeText(ed.dose, QString::fromUtf8(c.typed));
        EXPECT_EQ(ed.dose->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    ed.dose->setValue(2.5);
    EXPECT_EQ(ed.dose->text(), QStringLiteral("2.50"));
    focusOn(ed.dose);
    QApplication::processEvents();
    EXPECT_EQ(ed.dose->selectedText(), QStringLiteral("2.50"));
}

TEST_F(Bound, ARefusedValueIsReportedByItsFieldAndTheBoxKeepsItAndTheFocus)
{
    kit::FieldBinder binder(table);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* num = new kit::NumberEdit(6, 0, &form); // wider than the field N(3)
    auto* other = new QLineEdit(&form);
    layout->addWidget(num);
    layout->addWidget(other);
    num->setAccessibleName(QStringLiteral("Число"));
    binder.bind(num, QStringLiteral("num"));
    form.show();
    testing_support::ScriptedPrompts prompts;
    // Queues the answer to one message. It has to be set before the step that brings the message
    // up, and again for the next one.
    prompts.acknowledge();
    focusOn(num);
    typeText(num, QStringLiteral("12345"));
    // Five digits fit the box but not the field, so the commit made on leaving fails: the message
    // is shown, the focus returns to the number box and nothing is written.
    focusOn(other);
    EXPECT_EQ(num->text(), QStringLiteral("12345"));
    EXPECT_TRUE(num->hasFocus());
    // The fixture never fills num, so 0 is what the blank field reads as.
    EXPECT_EQ(table.number(u"num"), 0);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().at(0).at(0).contains(QStringLiteral("«Число»")));
    // A command waits for the box: it does not run on a refused value.
    prompts.acknowledge();
    bool ran = false;
    // The focus is still on the refused value. The guard tries to commit it first, fails again,
    // and returns false without calling the command.
    EXPECT_FALSE(kit::runGuarded([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

// name is C(10), stored with its trailing blanks: "Иванов    ".
TEST_F(Bound, ATextBoxOverAPaddedFieldKeepsWhatIsTypedAndNeverCutsIt)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* line = new QLineEdit(&form);
    auto* text = new QPlainTextEdit(&form);
    auto* other = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(text), static_cast<QWidget*>(other)})
        layout->addWidget(w);
    form.show();
    // The two boxes have no common base that gives their text or moves their cursor to the end, so
    // each case brings its own functions for both.
    struct Case {
        const char* editor;
        QWidget* box;
        std::function<QString()> shown;
        std::function<void()> toEnd;
    } cases[] = {
        {"line edit", line, [&] { return line->text(); }, [&] { line->end(false); }},
        {"multi-line box", text, [&] { return text->toPlainText(); },
         [&] { text->moveCursor(QTextCursor::End); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        table.first();
        // The pass before leaves "Иванова123" in the field, so the name is set again before the
        // next box is bound.
        table.setValue(u"name", QStringLiteral("Иванов"));
        kit::FieldBinder binder(table);
        c.box->setAccessibleName(QStringLiteral("Фамилия"));
        binder.bind(c.box, QStringLiteral("name"));
        EXPECT_EQ(c.shown(), QStringLiteral("Иванов"));

        focusOn(c.box);
        // The letter must go after the visible text. If the box held the field's trailing blanks,
        // the end would lie beyond them, and the field would already be full.
        c.toEnd();
        typeText(c.box, QStringLiteral("а"));
        focusOn(other);
        // Read with its padding: seven letters and three blanks make up the 10 characters.
        EXPECT_EQ(table.text(u"name"), QStringLiteral("Иванова   "));

        // The box stops at the field's width.
        focusOn(c.box);
        c.toEnd();
        typeText(c.box, QStringLiteral("12345"));
        // Seven places are taken, so only "123" of the five digits gets in.
        EXPECT_EQ(c.shown(), QStringLiteral("Иванова123"));
        focusOn(other);
        EXPECT_EQ(table.text(u"name"), QStringLiteral("Иванова123"));
    }

    // Pasted text beyond the width is refused, not cut.
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    kit::FieldBinder binder(table);
    binder.bind(text, QStringLiteral("name"));
    focusOn(text);
    // Setting the text as a whole goes past the limit that stops single keys. The name has 13
    // characters, so the check against the width of 10 is left to the commit.
    text->setPlainText(QStringLiteral("Константинова"));
    focusOn(other);
    EXPECT_EQ(table.text(u"name"), QStringLiteral("Иванова123"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Константинова"));
    EXPECT_TRUE(text->hasFocus());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().at(0).at(0).contains(QStringLiteral("«Фамилия»")));
    // The message states the width as well as the field's name, which comes from the accessible
    // name given to the box in the loop above.
    EXPECT_TRUE(prompts.messages().at(0).at(0).contains(QStringLiteral("10")));
}

TEST_F(Bound, ABlankDateShowsEmptyAndStaysBlank)
{
    kit::FieldBinder binder(table);
    kit::DateBox date;
    binder.bind(&date, QStringLiteral("born"));
    EXPECT_TRUE(date.isBlank());
    // Committing a blank box succeeds and must not put a date into the field.
    EXPECT_TRUE(binder.commit(&date));
    EXPECT_TRUE(table.value(u"born").isNull() || !table.date(u"born").isValid());
    date.setDate(QDate(1980, 2, 29));
    EXPECT_EQ(date.text(), QStringLiteral("29.02.1980"));
    EXPECT_TRUE(binder.commit(&date));
    EXPECT_EQ(table.date(u"born"), QDate(1980, 2, 29));
}

// Dates are typed as eight digits; what is no whole date is refused with a
// message, never dropped without a word.
TEST_F(Bound, ATypedDateIsStoredAndAnIncompleteOneRefused)
{
    kit::FieldBinder binder(table);
    kit::DateBox date;
    binder.bind(&date, QStringLiteral("born"));
    date.show();
    date.setFocus();
    date.setCursorPosition(0);
    typeText(&date, QStringLiteral("31122029"));
    EXPECT_EQ(date.text(), QStringLiteral("31.12.2029"));
    EXPECT_TRUE(binder.commit(&date));
    EXPECT_EQ(table.date(u"born"), QDate(2029, 12, 31));

    // One text is too short, the other has all eight digits but names 31 February. Both must leave
    // the date stored before.
    for (const char* typed : {"3112", "31022029"}) {
        // Made anew for each text, so that the count of one message holds for each.
        testing_support::ScriptedPrompts prompts;
        prompts.acknowledge();
        date.setText(QString());
        date.setCursorPosition(0);
        typeText(&date, QString::fromLatin1(typed));
        EXPECT_FALSE(binder.commit(&date)) << typed;
        EXPECT_EQ(table.date(u"born"), QDate(2029, 12, 31)) << typed;
        EXPECT_FALSE(date.isBlank()) << "the box keeps what was typed, to be mended";
        ASSERT_EQ(prompts.messages().size(), 1);
    }
}

TEST_F(Bound, ReadOnlyEditorsAreDisabledAndWriteNothing)
{
    RowEditor ed(table);
    ed.binder.setEditable(false);
    ed.model.setEditable(false);
    EXPECT_FALSE(ed.name->isEnabled());
    EXPECT_FALSE(ed.model.flags(ed.model.index(0, 0)) & Qt::ItemIsEditable);
    ed.name->setText(QStringLiteral("Другой"));
    // A successful commit here does not mean that anything was written: for a read-only binder the
    // changed text is passed over and the result is still true.
    EXPECT_TRUE(ed.binder.commit(ed.name));
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("Иванов"));
}

TEST_F(Bound, TheGridShowsTheVisibleRowsAndFollowsTheCursor)
{
    // The filter hides Петров, record 2. Grid rows and record numbers now differ: row 0 is record
    // 1, row 1 is record 3, and record 2 has no row, given as -1.
    table.setFilter([](const dbf::Table& t) { return !t.trimmedText(u"name").startsWith(QStringLiteral("П")); });
    table.first();
    table.next(); // Сидоров, record 3
    RowEditor ed(table);
    ASSERT_EQ(ed.model.rowCount(), 2);
    EXPECT_EQ(ed.model.recnoAt(1), 3);
    EXPECT_EQ(ed.model.rowOf(2), -1);
    EXPECT_EQ(ed.grid->currentIndex().row(), 1);
    EXPECT_EQ(ed.name->text(), QStringLiteral("Сидоров"));

    const struct {
        int row, column;
        const char* shown;
    } cells[] = {{0, 0, "Иванов"}, {0, 1, ""}, {0, 2, "нет"}, {1, 1, "2.50"}, {1, 2, "да"}};
    for (const auto& c : cells)
        EXPECT_EQ(ed.model.data(ed.model.index(c.row, c.column)).toString(), QString::fromUtf8(c.shown)) << c.row << c.column;
    // The cells read belong to two records, so the model has to put the table back on the current
    // one after reading.
    EXPECT_EQ(table.recno(), 3) << "reading cells moved the cursor";
    EXPECT_FALSE(ed.model.flags(ed.model.index(0, 1)) & Qt::ItemIsEditable);

    ed.grid->selectionModel()->setCurrentIndex(ed.model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(table.recno(), 1);
    EXPECT_EQ(ed.name->text(), QStringLiteral("Иванов"));

    // Writes to record 3 while the table stands on record 1, and must leave it there; the boxes
    // are bound to the current record.
    EXPECT_TRUE(ed.model.setData(ed.model.index(1, 0), QStringLiteral("Смирнов")));
    EXPECT_EQ(table.recno(), 1);
    table.goTo(3);
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("Смирнов"));

    table.setFilter({});
    table.goTo(2);
    // After the filter is lifted the model takes in the new set of rows on reload. Record 2 has a
    // row again, and the grid's current row is set from the table's cursor, not from the row
    // chosen before.
    ed.model.reload();
    EXPECT_EQ(ed.model.rowCount(), 3);
    EXPECT_EQ(ed.grid->currentIndex().row(), 1);
    EXPECT_EQ(table.recno(), 2);
}

TEST_F(Bound, GridCellsEditLikeTheBoxesAndAreCommittedBeforeACommand)
{
    QTableView grid;
    kit::TableModel model(table, {{QStringLiteral("name"), QStringLiteral("Фамилия")}, {QStringLiteral("dose"), QStringLiteral("Доза")}});
    grid.setModel(&model);
    grid.setItemDelegate(new kit::FieldDelegate(&grid));
    grid.show();
    const struct {
        int row;
        const char* before;
        const char* typed;
        double written;
    } cases[] = {{0, "", "3.5", 3.5}, {2, "2.50", "7", 7}};
    for (const auto& c : cases) {
        const QModelIndex cell = model.index(c.row, 1);
        grid.setCurrentIndex(cell);
        focusOn(&grid);
        grid.edit(cell);
        QApplication::processEvents();
        auto* editor = qobject_cast<kit::NumberEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.before));
        // The old content is selected, so the typed "7" replaces "2.50" and is not added to it.
        EXPECT_EQ(editor->selectedText(), editor->text());
        typeText(editor, QString::fromUtf8(c.typed));
        double seen = -1;
        // The guard commits the open cell before the function runs. The model does not follow the
        // grid's selection here, so the function goes to the row's record itself.
        kit::runGuarded([&] {
            table.goTo(model.recnoAt(c.row));
            seen = table.number(u"dose");
        });
        EXPECT_EQ(seen, c.written) << c.row;
        grid.setFocus();
    }
}

// A command that stores a value of its own in the cell's field: the cell,
// committed before the command, is closed, and its text is not written again.
TEST_F(Bound, ACellCommittedBeforeACommandIsClosedAndDoesNotWriteAgain)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new QTableView(&form);
    auto* other = new QLineEdit(&form);
    layout->addWidget(grid);
    layout->addWidget(other);
    kit::TableModel model(table, {{QStringLiteral("name"), QStringLiteral("Фамилия")}, {QStringLiteral("dose"), QStringLiteral("Доза")}});
    grid->setModel(&model);
    grid->setItemDelegate(new kit::FieldDelegate(grid));
    form.show();
    const QModelIndex cell = model.index(1, 1);
    grid->setCurrentIndex(cell);
    focusOn(grid);
    grid->edit(cell);
    QApplication::processEvents();
    auto* editor = qobject_cast<kit::NumberEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    typeText(editor, QStringLiteral("-2"));
    double seen = 0;
    kit::runGuarded([&] {
        table.goTo(model.recnoAt(1));
        seen = table.number(u"dose");
        // If the cell were still open, its "-2" would be written over this -1 at the next commit
        // or change of focus. The steps after the command try both.
        table.setValue(u"dose", -1); // what a closing pass makes of it
    });
    EXPECT_EQ(seen, -2);
    // Only the addresses are compared, as the closed editor may already be deleted.
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    EXPECT_TRUE(kit::FieldBinder::commitFocusedEditor());
    focusOn(other);
    QApplication::processEvents();
    table.goTo(model.recnoAt(1));
    EXPECT_EQ(table.number(u"dose"), -1);
}

// A closed list offers what it offers; a stored value it does not offer (a
// kind of an earlier version) shows as one more choice and stays unless
// another is chosen, and goes with the row that has it.
TEST_F(Bound, AClosedListShowsAStoredValueItDoesNotOfferAndKeepsIt)
{
    table.first();
    table.setValue(u"name", QStringLiteral("Орлов"));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* combo = new QComboBox(&form);
    auto* other = new QLineEdit(&form);
    combo->addItems({QStringLiteral("Иванов"), QStringLiteral("Петров")});
    layout->addWidget(combo);
    layout->addWidget(other);
    form.show();
    kit::FieldBinder binder(table);
    binder.bind(combo, QStringLiteral("name"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Орлов"));
    // Two choices of its own and the stored Орлов.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_TRUE(binder.commitAll());
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("Орлов"));

    // Another row: the list is its own again.
    table.next();
    binder.load();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Петров"));
    EXPECT_EQ(combo->count(), 2);
    table.first();
    binder.load();
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(0);
    // Setting the index from code does not send activated, which the combo box sends when a user
    // chooses. The binder writes on that signal, without waiting for the focus to leave.
    Q_EMIT combo->activated(0);
    EXPECT_EQ(table.trimmedText(u"name"), QStringLiteral("Иванов"));
    // The stored value is now one the list offers, so the extra choice goes on reload.
    binder.load();
    EXPECT_EQ(combo->count(), 2);

    // An empty field stays empty: nothing is chosen for it.
    table.setValue(u"name", QString());
    binder.load();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);
}

} // namespace

// The text a cell editor or box shows, whatever kind of editor it is.
QString shownIn(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return spin->text();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        return text->toPlainText();
    // Also reached when nothing has the focus or the grid still has it, so a cell that failed to
    // open shows up in the comparison as this text.
    return QStringLiteral("(no editor)");
}

// A key typed on a grid's cell opens its editor and lands in it, replacing what
// the cell held; the keys after it follow, typed at once or one by one.
TEST_F(Bound, AKeyThatOpensACellLandsInItsEditorAndReplacesTheCell)
{
    // The second row gets a number and a date, so each column is tried there over a filled cell.
    // In the first row dose, num and born start out empty or zero.
    table.goTo(2);
    table.setValue(u"num", 4);
    table.setValue(u"born", QDate(1970, 3, 2));
    QTableView grid;
    kit::TableModel model(table, {{QStringLiteral("name"), QStringLiteral("Фамилия")},
                                  {QStringLiteral("dose"), QStringLiteral("Доза")},
                                  {QStringLiteral("num"), QStringLiteral("Номер")},
                                  {QStringLiteral("born"), QStringLiteral("Дата")}});
    grid.setModel(&model);
    auto* delegate = new kit::ColumnDelegate(&grid);
    grid.setItemDelegate(delegate);
    grid.show();
    const struct {
        int column;
        const char* typed;
        const char* shown;
        bool listed = false; // the column's editor is a list one may type into
    } cases[] = {
        {1, "-2", "-2"}, {1, "-5", "-5"}, {1, "3.5", "3.5"}, {2, "-57", "-57"}, {0, "Ли", "Ли"},
        {3, "05012020", "05.01.2020"}, {0, "Ли", "Ли", true}, {2, "-7", "-7", true},
    };
    // Both ways are needed: with events run between the keys, a delayed selection in the editor
    // could swallow the first key; without them, a key could arrive before the editor is ready.
    for (const bool stepwise : {false, true}) {
        for (const auto& c : cases) {
            // The listed cases stand last because the delegate keeps these settings for the rest
            // of the pass.
            if (c.listed) {
                delegate->setList(0, {QStringLiteral("Иванов"), QStringLiteral("Петров")}, kit::ColumnDelegate::Entry::Typed);
                delegate->setSpinner(2, -99, 99);
            }
            for (const int row : {0, 1}) {
                grid.setCurrentIndex(model.index(row, c.column));
                focusOn(&grid);
                const QString typed = QString::fromUtf8(c.typed);
                typeText(&grid, typed.left(1));
                for (const QChar ch : typed.mid(1)) {
                    if (stepwise)
                        QApplication::processEvents();
                    // The focus is looked up for each key: the first one went to the grid, the
                    // later ones belong to the editor it opened.
                    typeText(QApplication::focusWidget(), QString(ch));
                }
                QApplication::processEvents();
                EXPECT_EQ(shownIn(QApplication::focusWidget()), QString::fromUtf8(c.shown))
                    << "column " << c.column << " row " << row << (c.listed ? " listed" : "")
                    << (stepwise ? " key by key" : " at once");
                grid.setFocus();
                QApplication::processEvents();
            }
        }
        // A fresh delegate, without the list and the spinner, so the second pass starts with plain
        // editors again.
        delegate = new kit::ColumnDelegate(&grid);
        grid.setItemDelegate(delegate);
    }
}

// A number box entered by Tab or by a click selects its whole content at once,
// so that what is typed at once after it replaces the content.
TEST_F(Bound, ANumberBoxEnteredByTabOrClickSelectsItsContentForWhatIsTypedNext)
{
    RowEditor ed(table);
    ed.form.show();
    for (const bool click : {false, true}) {
        ed.dose->setValue(2.5);
        focusOn(ed.name);
        if (click)
            QTest::mouseClick(ed.dose, Qt::LeftButton, Qt::NoModifier, QPoint(4, ed.dose->height() / 2));
        else
            testing_support::pressKey(ed.name, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ed.dose) << click;
        // Read before any events are run, so the selection must be there as soon as the focus
        // arrives.
        EXPECT_EQ(ed.dose->selectedText(), QStringLiteral("2.50")) << click;
        typeText(ed.dose, QStringLiteral("-"));
        // A selection made late would take in the "-" here, and the "2" would replace it, leaving
        // "2" in place of "-2".
        QApplication::processEvents();
        typeText(ed.dose, QStringLiteral("2"));
        EXPECT_EQ(ed.dose->text(), QStringLiteral("-2")) << click;
    }
}
