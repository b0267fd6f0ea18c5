#include "organisation/reg_cho1.h"

#include "shared/message_boxes.h"
#include "shared/outcome.h"

#include "kit/clamped_spin_box.h"
#include "kit/failure.h"
#include "kit/form_helpers.h"
#include "kit/program_folder.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace organisation {

namespace {

QLineEdit* shown(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    return edit;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }
QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')); }

} // namespace

Reg_cho1::Reg_cho1(State& state, const kit::ProgramFolder& folder, QWidget* parent)
    : kit::Form(kit::Form::Closable::Yes, parent)
    , state_(state)
    , folder_(folder)
    , list_(Installation::subjects(folder.dbf()))
    , subject_(state.gccodpr.left(2))
    , region_(state.name_ter)
{
    setObjectName(QStringLiteral("reg_cho1"));
    setWindowTitle(QStringLiteral("Замена РЕГИОНА и регистрационного номера программы"));
    const int oldDepartment = Installation::department(state.gccodpr);
    const int oldOrganisation = Installation::organisationNumber(state.gccodpr);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Текущий регистрационный номер: ")
            + Installation::registrationNumber(state.gccodpr, QStringLiteral("--")), this));
    auto* top = new QHBoxLayout;
    subjectCode_ = shown(QStringLiteral("subject"), subject_, this);
    subjectName_ = shown(QStringLiteral("name_ter"), region_, this);
    kit::nameInput(subjectCode_, QStringLiteral("Код субъекта РФ"));
    kit::nameInput(subjectName_, QStringLiteral("Субъект РФ"));
    top->addWidget(subjectCode_);
    top->addWidget(subjectName_, 1);
    layout->addLayout(top);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_);

    auto* work = new QWidget(pages_);
    auto* grid = new QGridLayout(work);
    department_ = new kit::ClampedSpinBox(0, 99, work);
    department_->setObjectName(QStringLiteral("coddist"));
    department_->setDigits(2);
    department_->setValue(oldDepartment);
    organisation_ = new kit::ClampedSpinBox(1, 999, work);
    organisation_->setObjectName(QStringLiteral("codorg"));
    organisation_->setDigits(3);
    organisation_->setValue(oldOrganisation);
    QLineEdit* oldDep = shown(QStringLiteral("old_dist"), twoDigits(oldDepartment), work);
    QLineEdit* oldOrg = shown(QStringLiteral("old_org"), threeDigits(oldOrganisation), work);
    grid->addWidget(new QLabel(QStringLiteral("Старый"), work), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Новый"), work), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Номер отделения РБД"), work), 1, 0);
    kit::nameInput(oldDep, QStringLiteral("Старый номер отделения РБД"));
    kit::nameInput(department_, QStringLiteral("Новый номер отделения РБД"));
    grid->addWidget(oldDep, 1, 1);
    grid->addWidget(department_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(0 - 99)"), work), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Номер организации в отделении РБД"), work), 2, 0);
    kit::nameInput(oldOrg, QStringLiteral("Старый номер организации"));
    kit::nameInput(organisation_, QStringLiteral("Новый номер организации"));
    grid->addWidget(oldOrg, 2, 1);
    grid->addWidget(organisation_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("(1 - 999)"), work), 2, 3);
    int row = 2;
    for (const QString& text : {QStringLiteral("ВНИМАНИЕ! "),
             QStringLiteral("Номера отделения регионального банка данных (РБД) и организации необходимо уточнить у того РБД, которому будет отсылаться файл передачи.")}) {
        auto* label = new QLabel(text, work);
        label->setWordWrap(true);
        grid->addWidget(label, ++row, 0, 1, 4);
    }
    grid->addWidget(addButton(QStringLiteral("replace"), QStringLiteral("Заменить"), QString(), [this] { showSubject(); }),
        ++row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Введите номера и щелкните по кнопке "), work), ++row, 0, 1, 2);
    grid->addWidget(addButton(QStringLiteral("confirm"), QStringLiteral("Подтвердить"), QString(), [this] { confirm(); }),
        row, 2);
    grid->addWidget(new QLabel(QStringLiteral("Для отмены операции  щелкните по кнопке "), work), ++row, 0, 1, 2);
    grid->addWidget(addButton(QStringLiteral("cancel"), QStringLiteral("Отменить"), QString(), [this] { leave(); }),
        row, 2);
    pages_->addWidget(work);

    auto* choice = new QWidget(pages_);
    auto* choiceLayout = new QVBoxLayout(choice);
    auto* model = new QStandardItemModel(0, 2, choice);
    model->setHorizontalHeaderLabels({QStringLiteral("Код"), QStringLiteral("Наименование региона (структуры)")});
    for (const Installation::Subject& s : list_) {
        auto* code = new QStandardItem(s.first);
        code->setEditable(false);
        auto* name = new QStandardItem(s.second);
        name->setEditable(false);
        model->appendRow({code, name});
    }
    subjects_ = new QTableView(choice);
    subjects_->setObjectName(QStringLiteral("srf"));
    subjects_->setModel(model);
    subjects_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    subjects_->setSelectionBehavior(QAbstractItemView::SelectRows);
    subjects_->setSelectionMode(QAbstractItemView::SingleSelection);
    subjects_->verticalHeader()->hide();
    subjects_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    choiceLayout->addWidget(subjects_);
    auto* choiceButtons = new QHBoxLayout;
    choiceButtons->addWidget(addButton(QStringLiteral("take"), QStringLiteral("Занести данные из таблицы"), QString(),
        [this] { takeSubject(); }));
    choiceButtons->addWidget(addButton(QStringLiteral("keep"), QStringLiteral("Отменить замену региона"), QString(),
        [this] { pages_->setCurrentIndex(0); }));
    choiceLayout->addLayout(choiceButtons);
    pages_->addWidget(choice);
    resize(620, 420);
    department_->setFocus();
}

void Reg_cho1::showSubject()
{
    if (!list_.isEmpty())
        subjects_->setCurrentIndex(subjects_->model()->index(0, 1));
    pages_->setCurrentIndex(1);
    subjects_->setFocus();
}

void Reg_cho1::takeSubject()
{
    const int row = subjects_->currentIndex().row();
    if (row >= 0 && row < list_.size()) {
        subject_ = list_[row].first;
        region_ = list_[row].second;
        subjectCode_->setText(subject_);
        subjectName_->setText(region_);
    }
    pages_->setCurrentIndex(0);
}

void Reg_cho1::confirm()
{
    department_->commit();
    organisation_->commit();
    const QString newCode = Installation::code(subject_, department_->value(), organisation_->value());
    if (newCode == state_.gccodpr && region_ == state_.name_ter) {
        shared::SayOk(u"Код программы остался прежним!");
        leave();
        return;
    }
    if (const std::optional<kit::Failure> failure = kit::Failure::of([&] { Installation::recode(folder_, newCode, region_); })) {
        // Nothing was swapped in: the program runs on under its old code.
        QStringList lines{QStringLiteral("Регистрационный код НЕ ЗАМЕНЕН!")};
        if (failure->diskFull())
            lines.append(kit::kDiskFull);
        lines << shared::Outcome::failedText(folder_, *failure) << QString() << QStringLiteral("Информация в базе данных не изменена.");
        shared::sayOkLines(lines);
        return;
    }
    changed_ = true;
    shared::SayOk(u"Регистрационный код ЗАМЕНЕН!", u"", u"Программа работу закончила.");
    leave();
}

} // namespace organisation
