#include "territorial/form1dose/calc_m.h"

#include "dbf/key_range.h"
#include "kit/form_helpers.h"
#include "kit/guard.h"
#include "kit/print_job.h"
#include "kit/report_library.h"
#include "kit/table_model.h"
#include "shared/message_boxes.h"
#include "territorial/shell/catalogue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace territorial {

namespace {

const QString okzTip = QStringLiteral("Общероссийский классификатор занятий ");
const QString okpdtrTip =
    QStringLiteral("Общероссийский классификатор профессий рабочих, должностей служащих и тарифных разрядов");

QLineEdit* readOnlyBox(const QString& objectName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    return box;
}

void addRow(QFormLayout* form, const QString& label, QLineEdit* box, const QString& tip = {})
{
    kit::addLabelledRow(form, label, box);
    box->setToolTip(tip);
}

QString trimmed(const dbf::Table& table, QStringView field)
{
    return table.text(field).trimmed();
}

bool onRow(const dbf::Table& table)
{
    return table.isOpen() && table.recno() > 0 && !table.eof() && !table.isDeleted(table.recno());
}

} // namespace

CalcM::CalcM(const QString& dbfDir, kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::ByCloseBox, parent)
    , dbfDir_(dbfDir)
    , reports_(reports)
    , professionSearch_([this](const QString& prefix) { return prefix.isEmpty() ? cod_prf_.first() : cod_prf_.seek(prefix); })
    , postSearch_([this](const QString& prefix) { return prefix.isEmpty() ? cod_dlg_.first() : cod_dlg_.seek(prefix); })
{
    setWindowTitle(QStringLiteral("Классификатор профессий и должностей"));
    // The store builds a classifier's index when it is missing (or stale).
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    cod_prf_ = catalogue.openTable(u"cod_prf");
    cod_dlg_ = catalogue.openTable(u"cod_dlg");
    pdv_ = catalogue.openTable(u"dbf_pdv");
    professionDictionary_.typ = QStringLiteral("1");
    postDictionary_.typ = QStringLiteral("2");

    redraw_ = new QTimer(this);
    redraw_->setSingleShot(true);
    redraw_->setInterval(50);

    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_, 1);
    pages_->addTab(professionPage(), QStringLiteral("Профессии"));
    pages_->addTab(postPage(), QStringLiteral("Должности"));

    auto* prfDetails = new QFormLayout;
    entryName_[0] = readOnlyBox(QStringLiteral("entry_prf_name"), this);
    kit::nameInput(entryName_[0], QStringLiteral("Наименование профессии"));
    prfDetails->addRow(entryName_[0]);
    entryCod_[0] = readOnlyBox(QStringLiteral("entry_prf_cod"), this);
    addRow(prfDetails, QStringLiteral("Код"), entryCod_[0]);
    entryEtks_ = readOnlyBox(QStringLiteral("entry_c_etks"), this);
    addRow(prfDetails, QStringLiteral("выпуск по ЕТКС"), entryEtks_);
    entryPrfOkz_ = readOnlyBox(QStringLiteral("entry_prf_okz"), this);
    addRow(prfDetails, QStringLiteral("по ОКЗ"), entryPrfOkz_, okzTip);
    entryCode_[0] = readOnlyBox(QStringLiteral("entry_prf_code"), this);
    addRow(prfDetails, QStringLiteral("Кодировка по ОКПДТР"), entryCode_[0], okpdtrTip);
    auto* prfBox = new QWidget(this);
    prfBox->setLayout(prfDetails);
    pages_->addTab(dictionaryPage(professionDictionary_, QStringLiteral("Список выбранных профессий"),
                                  QStringLiteral("Печать списка профессий"),
                                  QStringLiteral("Удаление информации о профессии"), prfBox),
                   QStringLiteral("Словарь профессий"));

    auto* dlgDetails = new QFormLayout;
    entryName_[1] = readOnlyBox(QStringLiteral("entry_dlg_name"), this);
    kit::nameInput(entryName_[1], QStringLiteral("Наименование должности"));
    dlgDetails->addRow(entryName_[1]);
    entryCod_[1] = readOnlyBox(QStringLiteral("entry_dlg_cod"), this);
    addRow(dlgDetails, QStringLiteral("Код"), entryCod_[1]);
    entryCat_ = readOnlyBox(QStringLiteral("entry_cat"), this);
    addRow(dlgDetails, QStringLiteral("Код категории"), entryCat_);
    entryDlgOkz_ = readOnlyBox(QStringLiteral("entry_dlg_okz"), this);
    addRow(dlgDetails, QStringLiteral("Код по ОКЗ"), entryDlgOkz_, okzTip);
    entryCategory_ = readOnlyBox(QStringLiteral("entry_category"), this);
    addRow(dlgDetails, QStringLiteral("Категория должности"), entryCategory_);
    entryChoice_ = readOnlyBox(QStringLiteral("entry_choice"), this);
    entryChoiceLabel_ = kit::labelFor(QStringLiteral("Производная должности"), entryChoice_, this);
    entryChoiceLabel_->setObjectName(QStringLiteral("entry_choice_label"));
    dlgDetails->addRow(entryChoiceLabel_);
    dlgDetails->addRow(entryChoice_);
    entryCode_[1] = readOnlyBox(QStringLiteral("entry_dlg_code"), this);
    addRow(dlgDetails, QStringLiteral("Кодировка по ОКПДТР"), entryCode_[1], okpdtrTip);
    auto* dlgBox = new QWidget(this);
    dlgBox->setLayout(dlgDetails);
    pages_->addTab(dictionaryPage(postDictionary_, QStringLiteral("Список выбранных должностей"),
                                  QStringLiteral("Печать списка должностей"),
                                  QStringLiteral("Удаление информации о должности"), dlgBox),
                   QStringLiteral("Словарь должностей"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(addExitButton(QStringLiteral("В  ы  х  о  д")));
    layout->addLayout(bottom);

    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { kit::runGuarded([&] { pageChosen(page); }); });
    pageChosen(Professions);
}

CalcM::~CalcM()
{
    // The views may still ask for cells while they go.
    for (kit::TableModel* model : {professions_, posts_, professionDictionary_.model, postDictionary_.model})
        if (model)
            model->release();
}

QTableView* CalcM::classifierList(kit::TableModel* model, const QString& objectName, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionsClickable(true);
    model->follow(view->selectionModel());
    return view;
}

QLineEdit* CalcM::searchBox(const QString& objectName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // Every change of the text goes through the search: no paste, no drop.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->installEventFilter(this);
    return box;
}

QWidget* CalcM::professionPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    professions_ = new kit::TableModel(cod_prf_, {{QStringLiteral("name_f"), QStringLiteral("Профессия"), true}}, this);
    professionList_ = classifierList(professions_, QStringLiteral("professions"), page);
    kit::nameInput(professionList_, QStringLiteral("Профессия"));
    connect(professions_, &kit::TableModel::currentRecordChanged, this, [this] { showProfession(); });
    grid->addWidget(professionList_, 0, 0, 2, 1);

    auto* details = new QFormLayout;
    prfName_ = readOnlyBox(QStringLiteral("prf_name"), page);
    kit::nameInput(prfName_, QStringLiteral("Наименование профессии"));
    details->addRow(prfName_);
    prfCod_ = readOnlyBox(QStringLiteral("prf_cod"), page);
    addRow(details, QStringLiteral("Код"), prfCod_, QStringLiteral("Серийно-порядковый номер объекта классификации"));
    prfEtks_ = readOnlyBox(QStringLiteral("prf_c_etks"), page);
    addRow(details, QStringLiteral("выпуск по ЕТКС"), prfEtks_,
           QStringLiteral("Единый тарифно-квалификационный справочник работ и профессий рабочих"));
    prfOkz_ = readOnlyBox(QStringLiteral("prf_c_okz"), page);
    addRow(details, QStringLiteral("по ОКЗ"), prfOkz_, okzTip);
    prfCode_ = readOnlyBox(QStringLiteral("prf_scodf"), page);
    addRow(details, QStringLiteral("Кодировка по ОКПДТР"), prfCode_, okpdtrTip);
    grid->addLayout(details, 0, 1);

    auto* searchLayout = new QVBoxLayout;
    professionBox_ = searchBox(QStringLiteral("prf_search"), page);
    searchLayout->addWidget(kit::labelFor(QStringLiteral("Введите слово для поиска"), professionBox_, page));
    searchLayout->addWidget(new QLabel(QStringLiteral("(используем все цифры)"), page));
    searchLayout->addWidget(professionBox_);
    searchLayout->addWidget(addButton(QStringLiteral("put_prf"), QStringLiteral("Поместить в словарь"), {},
                                      [this] { putProfession(); }));
    searchLayout->addStretch();
    grid->addLayout(searchLayout, 1, 1);
    return page;
}

QWidget* CalcM::postPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    posts_ = new kit::TableModel(cod_dlg_, {{QStringLiteral("name_f"), QStringLiteral("Должность"), true}}, this);
    postList_ = classifierList(posts_, QStringLiteral("posts"), page);
    kit::nameInput(postList_, QStringLiteral("Должность"));
    connect(posts_, &kit::TableModel::currentRecordChanged, this, [this] {
        resetPostChoices();
        showPost();
    });
    connect(postList_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            sayWhatColumnShows(QStringLiteral("Должность"), QStringLiteral("cod_dlg.name_f"));
    });
    grid->addWidget(postList_, 0, 0, 2, 1);

    auto* details = new QFormLayout;
    dlgName_ = readOnlyBox(QStringLiteral("dlg_name"), page);
    kit::nameInput(dlgName_, QStringLiteral("Наименование должности"));
    details->addRow(dlgName_);
    dlgCod_ = readOnlyBox(QStringLiteral("dlg_cod"), page);
    addRow(details, QStringLiteral("Код"), dlgCod_, QStringLiteral("Серийно-порядковый номер объекта классификации"));
    dlgCat_ = readOnlyBox(QStringLiteral("dlg_cat"), page);
    addRow(details, QStringLiteral("Код категории"), dlgCat_);
    dlgOkz_ = readOnlyBox(QStringLiteral("dlg_c_okz"), page);
    addRow(details, QStringLiteral("Код по ОКЗ"), dlgOkz_, okzTip);
    dlgCode_ = readOnlyBox(QStringLiteral("dlg_scodf"), page);
    addRow(details, QStringLiteral("Кодировка по ОКПДТР"), dlgCode_, okpdtrTip);

    category_ = kit::makeTypedCombo(arrf10().names, page);
    category_->setObjectName(QStringLiteral("category"));
    kit::addLabelledRow(details, QStringLiteral("Категории должностей"), category_);
    auto* first = new QRadioButton(QStringLiteral("- производные должности;"), page);
    first->setObjectName(QStringLiteral("option_derivative"));
    auto* second = new QRadioButton(QStringLiteral("- классы квалификации"), page);
    second->setObjectName(QStringLiteral("option_class"));
    option_ = new QButtonGroup(page);
    option_->addButton(first, int(PostOption::Derivative));
    option_->addButton(second, int(PostOption::QualificationClass));
    details->addRow(first);
    details->addRow(second);
    derivative_ = kit::makeTypedCombo(arrf11().names, page);
    derivative_->setObjectName(QStringLiteral("derivative"));
    derivativeLabel_ = kit::labelFor(QStringLiteral("Производные"), derivative_, page);
    details->addRow(derivativeLabel_, derivative_);
    class_ = kit::makeTypedCombo(arrf12().names, page);
    class_->setObjectName(QStringLiteral("qualification_class"));
    classLabel_ = kit::labelFor(QStringLiteral("Категории (классы) квалификации"), class_, page);
    details->addRow(classLabel_, class_);
    grid->addLayout(details, 0, 1);

    for (QComboBox* box : {category_, derivative_, class_})
        connect(box, &QComboBox::currentTextChanged, this, [this] {
            if (!settingChoices_)
                readPostChoices();
        });
    connect(option_, &QButtonGroup::idClicked, this, [this](int id) {
        settingChoices_ = true;
        const bool derivative = id == int(PostOption::Derivative);
        if (derivative)
            derivative_->setCurrentIndex(0);
        else
            class_->setCurrentIndex(0);
        derivativeLabel_->setVisible(derivative);
        derivative_->setVisible(derivative);
        classLabel_->setVisible(!derivative);
        class_->setVisible(!derivative);
        settingChoices_ = false;
        readPostChoices();
        (derivative ? derivative_ : class_)->setFocus();
    });

    auto* searchLayout = new QVBoxLayout;
    postBox_ = searchBox(QStringLiteral("dlg_search"), page);
    searchLayout->addWidget(kit::labelFor(QStringLiteral("Введите слово для поиска"), postBox_, page));
    searchLayout->addWidget(new QLabel(QStringLiteral("(используем все цифры)"), page));
    searchLayout->addWidget(postBox_);
    searchLayout->addWidget(addButton(QStringLiteral("put_dlg"), QStringLiteral("Поместить в словарь"), {},
                                      [this] { putPost(); }));
    searchLayout->addStretch();
    grid->addLayout(searchLayout, 1, 1);
    return page;
}

QWidget* CalcM::dictionaryPage(Dictionary& d, const QString& nameHeading, const QString& printCaption,
                               const QString& removeTip, QWidget* details)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    d.model = new kit::TableModel(pdv_,
                                  {{QStringLiteral("cod_f"), QStringLiteral("Код"), true},
                                   {QStringLiteral("name_f"), nameHeading, false}},
                                  {d.typ}, this);
    d.view = classifierList(d.model, QStringLiteral("dictionary") + d.typ, page);
    d.view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A post's code is fourteen characters: shown whole.
    d.view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    d.view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    kit::nameInput(d.view, nameHeading);
    Dictionary* dp = &d;
    connect(d.model, &kit::TableModel::currentRecordChanged, this, [this, dp] {
        showEntry();
        applyEnabling(*dp);
    });
    // A corrected name moves the entry in the dictionary's order. The name is
    // written as its cell is left, often on the way to another row: the list is
    // reordered once that move is done.
    connect(d.model, &QAbstractItemModel::dataChanged, this, [this, dp] {
        QTimer::singleShot(0, this, [this, dp] {
            if (!pdv_.isOpen())
                return;
            dp->model->reload();
            showEntry();
        });
    });
    connect(d.view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            sayWhatColumnShows(QStringLiteral("Код"), QStringLiteral("dbf_pdv.cod_f"));
    });
    grid->addWidget(d.view, 0, 0, 2, 1);
    grid->addWidget(details, 0, 1);
    auto* buttons = new QVBoxLayout;
    d.print = addButton(QStringLiteral("print") + d.typ, printCaption, {}, [this, dp] { printDictionary(*dp); });
    d.remove = addButton(QStringLiteral("remove") + d.typ, QStringLiteral("Удалить запись"), removeTip,
                         [this, dp] { removeEntry(*dp); });
    buttons->addWidget(d.print);
    buttons->addWidget(d.remove);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    return page;
}

void CalcM::sayWhatColumnShows(const QString& heading, const QString& source)
{
    kit::runGuarded([&] {
        shared::SayOk(QStringLiteral("Grid Column:\t") + heading, QStringLiteral("ControlSource:\t") + source);
    });
}

CalcM::Dictionary& CalcM::current()
{
    return pages_->currentIndex() == PostDictionary ? postDictionary_ : professionDictionary_;
}

void CalcM::pageChosen(int page)
{
    professionSearch_.clear();
    postSearch_.clear();
    redraw_->stop();
    switch (page) {
    case Professions:
    case Posts: {
        const bool posts = page == Posts;
        dbf::Table& table = posts ? cod_dlg_ : cod_prf_;
        QLineEdit* box = posts ? postBox_ : professionBox_;
        table.first();
        (posts ? posts_ : professions_)->showCurrent();
        box->clear();
        box->setFocus();
        if (posts) {
            resetPostChoices();
            showPost();
        } else {
            showProfession();
        }
        break;
    }
    default: {
        Dictionary& d = current();
        d.model->reload();
        standOnEntry(d, 0);
        d.view->setFocus();
        break;
    }
    }
}

bool CalcM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == professionBox_ || watched == postBox_))
        return handleSearchKey(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    return kit::Form::eventFilter(watched, event);
}

bool CalcM::handleSearchKey(QLineEdit* box, QKeyEvent* key)
{
    const bool posts = box == postBox_;
    ClassifierSearch& search = posts ? postSearch_ : professionSearch_;
    QList<QStringList> shown;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Backspace:
        shown = search.backspace();
        break;
    case Qt::Key_Delete: {
        QString edited = box->text();
        if (box->hasSelectedText())
            edited.remove(box->selectionStart(), box->selectedText().size());
        else
            edited.remove(box->cursorPosition(), 1);
        shown = search.deleted(edited);
        break;
    }
    default:
        // Keys that type nothing (the arrows) leave the text alone; a shortcut
        // that would change it (paste, cut) is swallowed.
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            return key->modifiers().testFlag(Qt::ControlModifier);
        shown = search.typed(key->text());
        break;
    }
    kit::runGuarded([&] {
        for (const QStringList& lines : std::as_const(shown))
            shared::sayOkLines(lines);
        box->setText(search.text());
        if (posts) {
            resetPostChoices();
            showPost();
        } else {
            showProfession();
        }
    });
    redrawLater(box, posts ? posts_ : professions_);
    return true;
}

void CalcM::redrawLater(QLineEdit* box, kit::TableModel* model)
{
    redraw_->disconnect();
    connect(redraw_, &QTimer::timeout, this, [box, model] {
        model->showCurrent();
        box->setFocus();
        box->end(false);
    });
    redraw_->start();
}

void CalcM::resetPostChoices()
{
    settingChoices_ = true;
    category_->setCurrentIndex(0);
    option_->button(int(PostOption::Derivative))->setChecked(true);
    derivative_->setCurrentIndex(0);
    class_->setCurrentIndex(0);
    derivativeLabel_->setVisible(true);
    derivative_->setVisible(true);
    classLabel_->setVisible(false);
    class_->setVisible(false);
    settingChoices_ = false;
    readPostChoices();
}

void CalcM::readPostChoices()
{
    choice_.category = arrf10().codeOf(category_->currentText());
    choice_.option = PostOption(qMax(1, option_->checkedId()));
    choice_.derivative = arrf11().codeOf(derivative_->currentText());
    choice_.qualificationClass = arrf12().codeOf(class_->currentText());
    showPost();
}

void CalcM::showProfession()
{
    const bool on = onRow(cod_prf_);
    prfName_->setText(on ? trimmed(cod_prf_, u"name_f") : QString());
    prfCod_->setText(on ? trimmed(cod_prf_, u"cod") : QString());
    prfEtks_->setText(on ? trimmed(cod_prf_, u"c_etks") : QString());
    prfOkz_->setText(on ? trimmed(cod_prf_, u"c_okz") : QString());
    scodf1_ = on ? professionCode(cod_prf_) : QString();
    scodf_ = on ? professionDisplay(cod_prf_) : QString();
    prfCode_->setText(scodf_);
}

void CalcM::showPost()
{
    const bool on = onRow(cod_dlg_);
    dlgName_->setText(on ? trimmed(cod_dlg_, u"name_f") : QString());
    dlgCod_->setText(on ? trimmed(cod_dlg_, u"cod") : QString());
    dlgCat_->setText(on ? trimmed(cod_dlg_, u"cat") : QString());
    dlgOkz_->setText(on ? trimmed(cod_dlg_, u"c_okz") : QString());
    scodf1_ = on ? postCode(cod_dlg_, choice_) : QString();
    scodf_ = on ? postDisplay(cod_dlg_, choice_) : QString();
    dlgCode_->setText(scodf_);
}

void CalcM::showEntry()
{
    const int kind = pages_->currentIndex() == PostDictionary ? 1 : 0;
    const bool on = onRow(pdv_) && current().model->rowOf(pdv_.recno()) >= 0;
    const QString cod_f = on ? pdv_.text(u"cod_f") : QString();
    const QString codpd = on ? splitCode(cod_f) : QString();
    entryName_[kind]->setText(on ? trimmed(pdv_, u"name_f") : QString());
    entryCod_[kind]->setText(codpd);
    if (kind == 0) {
        entryEtks_->setText(on ? trimmed(pdv_, u"c_etks") : QString());
        entryPrfOkz_->setText(on ? trimmed(pdv_, u"c_okz") : QString());
        entryCode_[0]->setText(on ? codpd + u' ' + pdv_.text(u"c_etks") + u' ' + pdv_.text(u"c_okz") : QString());
        return;
    }
    const PostCodeParts parts = readPostCode(cod_f);
    entryCat_->setText(on ? trimmed(pdv_, u"cat") : QString());
    entryDlgOkz_->setText(on ? trimmed(pdv_, u"c_okz") : QString());
    entryCategory_->setText(on ? arrf10().nameOf(parts.category) : QString());
    const QString label = parts.derivative || !on ? QStringLiteral("Производная должности")
                                                  : QStringLiteral("Категория (класс) квалификации");
    entryChoiceLabel_->setText(label);
    kit::nameInput(entryChoice_, label);
    entryChoice_->setText(!on ? QString() : (parts.derivative ? arrf11() : arrf12()).nameOf(parts.choice));
    entryCode_[1]->setText(on ? codpd + u' ' + pdv_.text(u"cat") + u' ' + pdv_.text(u"c_okz") + u' ' + parts.category
                                    + u' ' + parts.choice
                              : QString());
}

void CalcM::putProfession()
{
    if (!onRow(cod_prf_))
        return;
    pdv_.append({{QStringLiteral("typ"), QStringLiteral("1")},
                 {QStringLiteral("cod_f"), professionCode(cod_prf_)},
                 {QStringLiteral("name_f"), trimmed(cod_prf_, u"name_f")},
                 {QStringLiteral("c_etks"), cod_prf_.text(u"c_etks")},
                 {QStringLiteral("c_okz"), cod_prf_.text(u"c_okz")}});
}

void CalcM::putPost()
{
    if (!onRow(cod_dlg_))
        return;
    readPostChoices();
    QVariantMap row{{QStringLiteral("typ"), QStringLiteral("2")},
                    {QStringLiteral("cod_f"), postCode(cod_dlg_, choice_)},
                    {QStringLiteral("name_f"), trimmed(cod_dlg_, u"name_f")},
                    {QStringLiteral("cat"), cod_dlg_.text(u"cat")},
                    {QStringLiteral("c_okz"), cod_dlg_.text(u"c_okz")},
                    {QStringLiteral("f_10"), choice_.category},
                    {QStringLiteral("what"), int(choice_.option)}};
    if (choice_.option == PostOption::Derivative)
        row.insert(QStringLiteral("f_11"), choice_.derivative);
    else
        row.insert(QStringLiteral("f_12"), choice_.qualificationClass);
    pdv_.append(row);
}

void CalcM::printDictionary(Dictionary& d)
{
    kit::PrintJob(reports_)
        .table(QStringLiteral("dbf_pr"),
               [&](dbf::Table& dbf_pr) {
                   const qint64 recno = pdv_.recno();
                   dbf::KeyRange::ofParts(pdv_, {d.typ}).forEach([&](dbf::Table& pdv) {
                       dbf_pr.append({{QStringLiteral("cod_f"), pdv.text(u"cod_f")},
                                      {QStringLiteral("name_f"), trimmed(pdv, u"name_f")}});
                   });
                   pdv_.goTo(recno);
               })
        .run(d.typ == u"1" ? QStringLiteral("Cod_Prep") : QStringLiteral("Cod_Drep"));
    professionSearch_.clear();
    postSearch_.clear();
    standOnEntry(d, 0);
    d.view->setFocus();
}

void CalcM::removeEntry(Dictionary& d)
{
    if (!onRow(pdv_) || d.model->rowOf(pdv_.recno()) < 0)
        return;
    if (!shared::SayYN(u"Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?"))
        return;
    const int row = d.model->rowOf(pdv_.recno());
    pdv_.deleteRow();
    d.model->reload();
    standOnEntry(d, row);
}

void CalcM::standOnEntry(Dictionary& d, int row)
{
    if (d.model->rowCount() == 0) {
        pdv_.last();
        pdv_.next();
    } else {
        pdv_.goTo(d.model->recnoAt(qBound(0, row, d.model->rowCount() - 1)));
    }
    d.model->showCurrent();
    if (d.model->rowCount() > 0)
        d.view->setCurrentIndex(d.model->index(d.model->rowOf(pdv_.recno()), 1));
    showEntry();
    applyEnabling(d);
}

void CalcM::applyEnabling(Dictionary& d)
{
    const bool on = onRow(pdv_) && d.model->rowOf(pdv_.recno()) >= 0;
    d.print->setEnabled(on);
    d.remove->setEnabled(on);
}

void CalcM::onLeave()
{
    redraw_->stop();
    for (kit::TableModel* model : {professions_, posts_, professionDictionary_.model, postDictionary_.model})
        model->release();
    kit::runGuarded([this] {
        cod_prf_.close();
        cod_dlg_.close();
        pdv_.pack();
        pdv_.close();
    });
}

void Calc_m(const QString& dbfDir, kit::ReportLibrary& reports)
{
    for (const QString& name : {QStringLiteral("cod_prf"), QStringLiteral("cod_dlg"), QStringLiteral("dbf_pdv")}) {
        if (!dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, name))) {
            shared::SayOk(u"Не найден файл", QStringLiteral("dbf\\") + name + QStringLiteral(".dbf"));
            return;
        }
    }
    std::unique_ptr<CalcM> form;
    if (!kit::runGuarded([&] { form = std::make_unique<CalcM>(dbfDir, reports); }))
        return;
    form->exec();
}

} // namespace territorial
