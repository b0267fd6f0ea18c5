/*
 * Runs a modal form of four tabs: three grids over tables of their own, and a page of head counts
 * kept in the common table. The first tab governs the last: when the user leaves the kinds of
 * work, the rows are searched for work with open sources, and without it the class page is
 * disabled and its counts are set to zero. Missing defaults are written before the widgets are
 * built, so that they show up at once. Rows added later start from the entry last chosen in the
 * same grid.
 */
#include "territorial/passport/edt_p1on.h"

#include "dbf/key_range.h"
#include "kit/column_delegate.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/row_frame.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

// Compared as a prefix, case included, so the catalogue wording of this kind of work has to begin
// with exactly this text.
const QString openSources = QStringLiteral("работа с открытыми ИИИ");
// The padding is part of the stored value: the combo box is matched against the field by the whole
// text, so trimming an entry here would stop it from matching cards already saved.
const char16_t* const categories[] = {u"  I ", u" II ", u" III", u" IV "};

// A catalogue's entries in stored order: these lists are shown unsorted.
QStringList storedEntries(const QString& dbfDir, QStringView table, QStringView field)
{
    // Entries are trimmed, but blanks and duplicates stay in the list. An empty table gives an
    // empty list.
    QStringList entries;
    dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, table));
    for (bool ok = t.first(); ok; ok = t.next())
        entries << t.value(field).toString().trimmed();
    return entries;
}

} // namespace

EdtP1onForm::EdtP1onForm(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::Yes, parent), state_(state)
{
    setWindowTitle(QStringLiteral("1. Характеристика работ с использованием ИИИ"));
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    const char16_t* names[] = {u"w_type", u"w_equipm", u"w_activ"};
    for (int i = 0; i < 3; ++i)
        tables_[i] = catalogue.openTable(QStringView(names[i]));
    common_ = catalogue.openTable(u"common");
    common_.seek(state_.gcstrf);
    works_ = storedEntries(dbfDir, u"work_t", u"work");
    kinds_ = storedEntries(dbfDir, u"equipm", u"name");
    // value(0) gives an empty string for an empty catalogue where indexing would fail. Until the
    // user picks something, new rows get the first entry.
    lastWork_ = works_.value(0);
    lastKind_ = kinds_.value(0);

    if (state_.glyeare) {
        // first() puts the table on the passport's first row, and the value below is read from
        // there. Only that row is given a default type, and only when its type is blank; a
        // passport without rows gets none.
        dbf::KeyRange first = dbf::KeyRange::ofParts(tables_[Works], {state_.gnyearw, state_.gccodpr});
        if (first.first() && tables_[Works].value(u"type").toString().trimmed().isEmpty())
            tables_[Works].setValue(u"type", lastWork_);
        // A blank category becomes the fourth entry, " IV ". This has to come before activityPage,
        // which selects the combo box entry from the stored field.
        if (common_.recno() > 0 && common_.value(u"cat").toString().trimmed().isEmpty())
            common_.setValue(u"cat", QString::fromUtf16(categories[3]));
    }

    const PagedSection section = pagedSection(this, state_.name_w1);
    pages_ = section.pages;
    auto* works = listGrid(tables_[Works], Works, {{QStringLiteral("type"), QString()}});
    // The cast is unchecked and relies on listGrid having installed a ColumnDelegate. Typed lets
    // the user enter a text that is not in the list.
    static_cast<kit::ColumnDelegate*>(works->itemDelegate())->setList(0, works_, kit::ColumnDelegate::Entry::Typed);
    pages_->addTab(titledPage(QStringLiteral("1.1 Вид разрешенных работ с ИИИ"), works, pages_),
                   QStringLiteral("1.1Виды работ"));
    auto* kinds = listGrid(tables_[Equipment], Equipment,
                           {{QStringLiteral("name"), QStringLiteral("Наименование")},
                            {QStringLiteral("number"), QStringLiteral("Кол-во")}});
    auto* kindCells = static_cast<kit::ColumnDelegate*>(kinds->itemDelegate());
    kindCells->setList(0, kinds_, kit::ColumnDelegate::Entry::Typed);
    // Column 1 is number; its lower bound of 1 agrees with the count fillNewRow puts into a new
    // row.
    kindCells->setSpinner(1, 1, 9999);
    // listGrid hides the header, which suits grids of one column; this one has two and needs its
    // headings.
    kinds->horizontalHeader()->show();
    // The names are long, the counts four digits.
    kinds->horizontalHeader()->setStretchLastSection(false);
    kinds->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    pages_->addTab(titledPage(QStringLiteral("1.1.1  Перечень оборудования, содержащего ИИИ"), kinds, pages_),
                   QStringLiteral("1.1.1Оборудование"));
    pages_->addTab(activityPage(), QStringLiteral("1.2 Осн. деятельность"));
    pages_->addTab(classesPage(), QStringLiteral("1.3 Класс работ"));

    frame_ = new kit::RowFrame(*this, this);
    section.middle->addWidget(frame_);
    // fillNewRow expects the new row to be there already. Qt calls slots in the order they were
    // connected, so this connection has to stay behind the one that appends the row.
    connect(frame_->findChild<QPushButton*>(QStringLiteral("add")), &QPushButton::clicked, this,
            [this] { fillNewRow(Page(pages_->currentIndex())); });
    section.layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);

    // grids_, category_ and classes_ are filled in by the page builders above, so this block
    // cannot move ahead of them.
    if (!state_.glyeare) {
        for (kit::RowGrid* grid : grids_)
            grid->setEditable(false);
        category_->setEnabled(false);
        classes_->setEditable(false);
        frame_->setEditable(false);
    }
    // On opening, the class page is only enabled or disabled. Passing false keeps stored counts
    // from being cleared merely because the form was shown.
    applyOpenSourceRule(false);
    connect(pages_, &QTabWidget::currentChanged, this, &EdtP1onForm::showPage);
    pages_->setCurrentIndex(Works);
    // Works is already current at this point, so setCurrentIndex emits nothing and the frame would
    // stay without a grid. shown_ also starts as Works, so this call does not set off the clearing
    // rule.
    showPage(Works);
    resize(760, 480);
}

EdtP1onForm::~EdtP1onForm()
{
    // The grids go before the tables they show: an open cell editor still asks them.
    delete pages_;
}

// Shared set-up of the three grids. It also registers the grid in grids_, which showPage,
// fillNewRow and worksWithOpenSources index by page, so the order of the enum, of tables_ and of
// the names here must agree.
kit::RowGrid* EdtP1onForm::listGrid(dbf::Table& table, Page page, QList<kit::GridColumn> columns)
{
    auto* grid = passportGrid(table, std::move(columns), state_, this);
    const char* names[] = {"w_type", "w_equipm", "w_activ"};
    grid->setObjectName(QString::fromLatin1(names[page]));
    // A view does not own its delegate; making the grid the parent ties the two lifetimes
    // together.
    auto* cells = new kit::ColumnDelegate(grid);
    // Remembers the latest choice in the first column so that the next added row can start with
    // it. Choices in other columns are ignored.
    connect(cells, &kit::ColumnDelegate::chosen, this, [this, page](int column, const QString& entry) {
        if (column != 0)
            return;
        (page == Works ? lastWork_ : lastKind_) = entry;
    });
    grid->setItemDelegate(cells);
    grid->horizontalHeader()->hide();
    grids_[page] = grid;
    return grid;
}

QWidget* EdtP1onForm::activityPage()
{
    auto* lines = listGrid(tables_[Activity], Activity, {{QStringLiteral("extract"), QString()}});
    static_cast<kit::ColumnDelegate*>(lines->itemDelegate())->setLines(0);
    auto* page = titledPage(QStringLiteral("1.2 Основное направление деятельности организации по работе с ИИИ"), lines, pages_);
    category_ = new QComboBox(page);
    category_->setObjectName(QStringLiteral("cat"));
    for (const char16_t* c : categories)
        category_->addItem(QString::fromUtf16(c));
    // Stored exactly as offered, blanks and all.
    category_->setCurrentIndex(int(category_->findText(common_.value(u"cat").toString())));
    // activated comes from the user's action only, so the setCurrentIndex above does not write the
    // field back. Without a card there is no record to write to.
    connect(category_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && common_.recno() > 0)
            common_.setValue(u"cat", category_->itemText(index));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(kit::labelFor(QStringLiteral("Категория радиационного объекта   (в соответствии с п. 3.1. ОСПОРБ-99)"),
                                 category_, page));
    row->addWidget(category_);
    row->addStretch();
    // Unchecked cast: titledPage has to give its page a QVBoxLayout for the category row to be
    // added below the grid.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return page;
}

QWidget* EdtP1onForm::classesPage()
{
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("1.3 Класс работ"), page));
    layout->addWidget(new QLabel(QStringLiteral("Численность сотрудников по классам работ"), page));
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    layout->addStretch();
    // One binder ties all three spin boxes to the current card, which lets applyOpenSourceRule
    // refresh them with a single load().
    classes_ = new kit::FieldBinder(common_, this);
    const std::pair<const char*, const char16_t*> fields[] = {{"class_1", u"I-й"}, {"class_2", u"II-й"}, {"class_3", u"III-й"}};
    for (const auto& [name, caption] : fields) {
        auto* spin = new QSpinBox(page);
        spin->setObjectName(QString::fromLatin1(name));
        spin->setRange(0, 99999);
        // The special text replaces the minimum of the range, so it stands for zero only while the
        // range starts at 0.
        spin->setSpecialValueText(QStringLiteral(" ")); // nothing while zero
        kit::addLabelledRow(boxes, QString::fromUtf16(caption), spin);
        classes_->bind(spin, QString::fromLatin1(name));
    }
    return page;
}

bool EdtP1onForm::worksWithOpenSources() const
{
    dbf::Table& works = grids_[Works]->table();
    // Goes through the passport's rows by record number and stops at the first match. A longer
    // text such as "работа с открытыми ИИИ, II класс" counts too, since only the beginning is
    // compared.
    for (qint64 recno : dbf::KeyRange::ofParts(works, {state_.gnyearw, state_.gccodpr}).recnos())
        if (works.valueAt(recno, works.requireField(u"type")).toString().trimmed().startsWith(openSources))
            return true;
    return false;
}

// Brings the class page into line with the kinds of work now stored. With clearClasses the counts
// are zeroed as well, so that no staff figures remain on a page the user can no longer open.
void EdtP1onForm::applyOpenSourceRule(bool clearClasses)
{
    const bool open = worksWithOpenSources();
    pages_->setTabEnabled(Classes, open);
    if (!open && clearClasses && common_.recno() > 0) {
        for (const char16_t* f : {u"class_1", u"class_2", u"class_3"})
            common_.setValue(QStringView(f), 0);
        // The fields were written past the binder, so the spin boxes keep the old numbers until
        // they are loaded again.
        classes_->load();
    }
}

void EdtP1onForm::showPage(int page)
{
    // The rule is applied on the way out of the first tab, once its rows have been edited. shown_
    // still names the previous page here and must not be updated earlier. A read-only form never
    // clears anything.
    if (shown_ == Works && page != Works && state_.glyeare)
        applyOpenSourceRule(true);
    shown_ = page;
    // grids_ has three elements and Classes is index 3, so this return has to come before the
    // lookup below.
    if (page == Classes) {
        frame_->setGrid(nullptr);
        return;
    }
    kit::RowGrid* grid = grids_[page];
    frame_->setGrid(grid);
    // An empty grid has no cell to put the focus on.
    if (state_.glyeare && grid->rows().rowCount() > 0)
        grid->focusFirstColumn();
}

void EdtP1onForm::fillNewRow(Page page)
{
    // RowGrid::addRow has appended the row with the passport's key and stands on it.
    dbf::Table& table = grids_[page]->table();
    // Activity matches neither branch: its new line stays blank and is only shown and focused.
    if (page == Works)
        table.setValue(u"type", lastWork_);
    else if (page == Equipment) {
        table.setValue(u"name", lastKind_);
        table.setValue(u"number", 1);
    }
    // The values were written straight to the table, so the model has to reread them before the
    // cell is focused.
    grids_[page]->rows().reload();
    grids_[page]->focusFirstColumn();
}

void edt_p1on(State& state, const QString& dbfDir)
{
    EdtP1onForm form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
