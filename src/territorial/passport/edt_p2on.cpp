#include "territorial/passport/edt_p2on.h"

#include "dbf/key_range.h"
#include "kit/banded_header.h"
#include "kit/column_delegate.h"
#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/row_frame.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/passport/environment_checks.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace territorial {

namespace {

const char* const tableNames[] = {"lim_v", "lim_s", nullptr, "san_zone", "obs_zn1", "obs_zn2"};

const char16_t* const foods[] = {u"Молоко", u"Мясо", u"Мясо северных оленей", u"Рыба",
                                 u"Хлеб и хлебопродукты", u"Картофель", u"Грибы лесные", u"Ягоды лесные"};

kit::GridColumn column(const char* field, const QString& caption, bool readOnly = false,
                       std::function<QVariant(const QVariant&)> display = {})
{
    return {QString::fromLatin1(field), caption, readOnly, std::move(display)};
}

kit::GridColumn times10(const char* power)
{
    return column(power, QString(), true, [](const QVariant&) { return QVariant(QStringLiteral("x10")); });
}

QList<kit::GridColumn> limitColumns(const QString& ratio)
{
    return {column("nuclide", QStringLiteral("Радио нуклид")), column("above", ratio),
            column("real_m", QString()),                       times10("real_p"),
            column("real_p", QString()),                       column("perm_m", QString()),
            times10("perm_p"),                                 column("perm_p", QString())};
}

QList<kit::GridColumn> zoneColumns()
{
    return {column("nuclide", QStringLiteral("Радио- нуклид")),
            column("n_num1", QStringLiteral("Число проб")),
            column("ac1_av", QStringLiteral("Бк/куб.м")),
            column("ac1_adoa", QStringLiteral("в ед. ДОА")),
            column("ac1_max", QStringLiteral("Бк/куб.м")),
            column("ac1_mdoa", QStringLiteral("в ед. ДОА")),
            column("n_num2", QStringLiteral("Число проб")),
            column("ac2_av", QStringLiteral("Бк/л")),
            column("ac2_adua", QStringLiteral("в ед. ДОА")),
            column("ac2_max", QStringLiteral("Бк/л")),
            column("ac2_mdua", QStringLiteral("в ед. ДОА"))};
}

QList<kit::BandedHeader::Band> zoneBands()
{
    QList<kit::BandedHeader::Band> bands;
    const QString media[] = {QStringLiteral("Атмосферный воздух, Бк/куб.м"), QStringLiteral("Вода открытых водоемов, Бк/л")};
    for (int i = 0; i < 2; ++i) {
        const int first = 1 + 5 * i;
        bands << kit::BandedHeader::Band{0, first, 5, media[i]}
              << kit::BandedHeader::Band{1, first + 1, 2, QStringLiteral("Средняя")}
              << kit::BandedHeader::Band{1, first + 3, 2, QStringLiteral("Максимальная")};
    }
    return bands;
}

QList<kit::GridColumn> foodColumns()
{
    auto food = [](const QVariant& type) {
        const QString name = foodName(type.toString().trimmed().toInt());
        return name.isEmpty() ? QVariant() : QVariant(name);
    };
    return {column("n_type", QStringLiteral("Пищевой продукт"), true, food),
            column("n_num1", QStringLiteral("Всего")),
            column("n_num11", QStringLiteral("> ГН")),
            column("ac1_av", QStringLiteral("Средняя")),
            column("ac1_max", QStringLiteral("Макс.")),
            column("n_num2", QStringLiteral("Всего")),
            column("n_num21", QStringLiteral("> ГН")),
            column("ac2_av", QStringLiteral("Средняя")),
            column("ac2_max", QStringLiteral("Макс."))};
}

QList<kit::BandedHeader::Band> foodBands()
{
    QList<kit::BandedHeader::Band> bands;
    const QString nuclides[] = {QStringLiteral("Cs-137"), QStringLiteral("Sr-90")};
    for (int i = 0; i < 2; ++i) {
        const int first = 1 + 4 * i;
        bands << kit::BandedHeader::Band{0, first, 4, nuclides[i]}
              << kit::BandedHeader::Band{1, first, 2, QStringLiteral("Число проб")}
              << kit::BandedHeader::Band{1, first + 2, 2, QStringLiteral("Удельная активность")};
    }
    return bands;
}

void band(kit::RowGrid* grid, int levels, QList<kit::BandedHeader::Band> bands)
{
    auto* header = new kit::BandedHeader(levels, std::move(bands), grid);
    grid->setHorizontalHeader(header);
    header->setStretchLastSection(true);
    grid->resizeColumnsToContents();
}

// What `above` holds: N(width, decimals), a minus sign taking a digit.
FieldRange rangeOf(const dbf::Field& field)
{
    const double step = std::pow(10.0, -field.decimals);
    const int digits = field.decimals > 0 ? field.width - field.decimals - 1 : field.width;
    return {-(std::pow(10.0, digits - 1) - step), std::pow(10.0, digits) - step, field.decimals};
}

} // namespace

QString foodName(int n_type)
{
    return n_type >= 1 && n_type <= 8 ? QString::fromUtf16(foods[n_type - 1]) : QString();
}

EdtP2onForm::EdtP2onForm(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::No, parent), state_(state)
{
    setWindowTitle(QStringLiteral("2. Характеристика организации как потенциального источника радиоактивного "
                                  "загрязнения  окружающей среды"));
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    common_ = catalogue.openTable(u"common");
    if (common_.seek(state_.gcstrf)) {
        const char* flags[] = {"limv_yn", "lims_yn", "sz_yn", "oz_yn"};
        for (int i = 0; i < 4; ++i)
            flags_[i] = common_.logical(QString::fromLatin1(flags[i]));
    }
    for (int i = 0; i < 6; ++i)
        if (tableNames[i])
            tables_[i] = catalogue.openTable(QString::fromLatin1(tableNames[i]));
    {
        dbf::Table list = catalogue.openTable(u"nuclide");
        for (bool ok = list.first(); ok; ok = list.next())
            nuclides_ << list.value(u"nuclide").toString().trimmed();
    }
    dbf::Table& foodRows = tables_[Foods];
    if (!dbf::KeyRange::ofParts(foodRows, {state_.gnyearw, state_.gccodpr}).first())
        for (int kind = 1; kind <= 8; ++kind)
            foodRows.append({{QStringLiteral("year"), state_.gnyearw},
                             {QStringLiteral("cod"), state_.gccodpr},
                             {QStringLiteral("n_type"), QString::number(kind)}});

    const PagedSection section = pagedSection(this, state_.name_w1);
    QVBoxLayout* layout = section.layout;
    QHBoxLayout* middle = section.middle;
    pages_ = section.pages;

    auto* emissions = nuclideGrid(tables_[Emissions], Emissions,
                                  limitColumns(QStringLiteral("Отношение фактического выброса к ПДВ")), true);
    band(emissions, 2,
         {{0, 2, 3, QStringLiteral("Фактический выброс Бк/год")},
          {0, 5, 3, QStringLiteral("Предельно допустимый выброс(ПДВ),  Бк/год")}});
    pages_->addTab(titledPage(QStringLiteral("2.1 Превышение ПДВ радионуклидов"), emissions, pages_),
                   QStringLiteral("2.1 ПДВ"));
    auto* discharges = nuclideGrid(tables_[Discharges], Discharges,
                                   limitColumns(QStringLiteral("Отношение фактического сброса к ПДС")), true);
    band(discharges, 2,
         {{0, 2, 3, QStringLiteral("Фактический сброс Бк/год")},
          {0, 5, 3, QStringLiteral("Предельно допустимый сброс(ПДС),  Бк/год")}});
    pages_->addTab(titledPage(QStringLiteral("2.2 Превышение ПДС радионуклидов"), discharges, pages_),
                   QStringLiteral("2.2 ПДС"));
    // The odd Latin "e" of "Среднeгодовая" is the heading as offices know it.
    pages_->addTab(titledPage(QStringLiteral("2.3 Среднeгодовая  мощность эквивалентной дозы внешнего излучения на "
                                         "границе санитарно-защитной зоны, мкЗ/час"),
                          doseRatePage(), pages_),
                   QStringLiteral("2.3 Внеш. излучение"));
    const QString zoneHeading = QStringLiteral("Среднегодовая объемная ОА, удельная УА  активность радионуклидов в "
                                               "воздухе, воде открытых водных объектов в ");
    auto* sanitary = nuclideGrid(tables_[SanitaryZone], SanitaryZone, zoneColumns(), false);
    band(sanitary, 3, zoneBands());
    pages_->addTab(titledPage(QStringLiteral("2.4 ") + zoneHeading + QStringLiteral("санитарно-защитной зоне"), sanitary,
                          pages_),
                   QStringLiteral("2.4 Сан. защ. зона"));
    auto* observation = nuclideGrid(tables_[ObservationZone], ObservationZone, zoneColumns(), false);
    band(observation, 3, zoneBands());
    pages_->addTab(titledPage(QStringLiteral("2.5 ") + zoneHeading + QStringLiteral("зоне наблюдения"), observation,
                          pages_),
                   QStringLiteral("2.5 Зона наблюд."));

    auto* food = passportGrid(tables_[Foods], foodColumns(), state_, this);
    food->setObjectName(QStringLiteral("obs_zn2"));
    grids_[Foods] = food;
    band(food, 3, foodBands());
    static_cast<kit::BandedHeader*>(food->horizontalHeader())
        ->setColumnToolTip(2, QStringLiteral("Число проб с превышением гигиенического норматива"));
    static_cast<kit::BandedHeader*>(food->horizontalHeader())
        ->setColumnToolTip(6, QStringLiteral("Число проб с превышением гигиенического норматива"));
    // The eight rows stand whole, without scrolling.
    food->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    food->resizeRowsToContents();
    int height = food->horizontalHeader()->sizeHint().height() + 2 * food->frameWidth();
    for (int row = 0; row < food->rows().rowCount(); ++row)
        height += food->rowHeight(row);
    food->setMinimumHeight(height + food->horizontalScrollBar()->sizeHint().height());
    pages_->addTab(titledPage(QStringLiteral("Удельная активность радионуклидов в пищевых продуктах, производимых в "
                                         "зоне наблюдения, Бк/кг"),
                          food, pages_),
                   QStringLiteral("2.5.1"));

    frame_ = new kit::RowFrame(*this, this);
    middle->addWidget(frame_);
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);

    if (!state_.glyeare) {
        for (kit::RowGrid* grid : grids_)
            if (grid)
                grid->setEditable(false);
        doseRate_->setEditable(false);
        frame_->setEditable(false);
    }
    const bool enabled[] = {flags_[0], flags_[1], flags_[2], flags_[2], flags_[3], flags_[3]};
    for (int i = 0; i < 6; ++i)
        pages_->setTabEnabled(i, enabled[i]);
    connect(pages_, &QTabWidget::currentChanged, this, &EdtP2onForm::showPage);
    const int first = flags_[0] ? Emissions : flags_[1] ? Discharges : flags_[2] ? DoseRate : flags_[3] ? Foods : 0;
    pages_->setCurrentIndex(first);
    showPage(first);
    // Room for the eleven columns of the zones.
    resize(1000, 560);
}

EdtP2onForm::~EdtP2onForm()
{
    // The grids go before the tables they show: an open cell editor still asks them.
    delete pages_;
}

kit::RowGrid* EdtP2onForm::grid(Page page) const
{
    return grids_[page];
}

kit::RowGrid* EdtP2onForm::nuclideGrid(dbf::Table& table, Page page, QList<kit::GridColumn> columns, bool listedOnly)
{
    auto* grid = passportGrid(table, std::move(columns), state_, this);
    grid->setObjectName(QString::fromLatin1(tableNames[page]));
    auto* delegate = new kit::ColumnDelegate(grid);
    delegate->setList(0, nuclides_, listedOnly ? kit::ColumnDelegate::Entry::ListedOnly : kit::ColumnDelegate::Entry::Typed);
    grid->setItemDelegate(delegate);
    grids_[page] = grid;
    return grid;
}

QWidget* EdtP2onForm::doseRatePage()
{
    auto* page = new QWidget(this);
    auto* boxes = new QFormLayout(page);
    doseRate_ = new kit::FieldBinder(common_, this);
    const std::pair<const char*, const char16_t*> fields[] = {{"ext_numb", u"Число измерений"},
                                                              {"ext_min", u"Минимальная за год"},
                                                              {"ext_av", u"Среднегодовая"},
                                                              {"ext_max", u"Максимальная за год"}};
    for (const auto& [name, caption] : fields) {
        const QString field = QString::fromLatin1(name);
        const dbf::Field& f = common_.fields().at(common_.requireField(field));
        auto* box = new kit::NumberEdit(f.width, f.decimals, page);
        box->setObjectName(field);
        kit::addLabelledRow(boxes, QString::fromUtf16(caption), box);
        doseRate_->bind(box, field);
    }
    return page;
}

void EdtP2onForm::showPage(int page)
{
    const bool rows = page == Emissions || page == Discharges || page == SanitaryZone || page == ObservationZone;
    frame_->setGrid(rows ? grids_[page] : nullptr);
}

QList<QVariantMap> EdtP2onForm::rowsOf(Page page) const
{
    kit::RowGrid* grid = grids_[page];
    dbf::Table& table = grid->table();
    const qint64 at = table.recno();
    QList<QVariantMap> rows;
    for (int row = 0; row < grid->rows().rowCount(); ++row) {
        const qint64 recno = grid->rows().recnoAt(row);
        rows << (table.goTo(recno) ? table.record(false) : QVariantMap());
    }
    if (at > 0)
        table.goTo(at);
    return rows;
}

bool EdtP2onForm::fail(Page page, int row, const QString& field, const QStringList& message)
{
    shared::sayOkLines(message);
    pages_->setCurrentIndex(page);
    kit::RowGrid* grid = grids_[page];
    int column = 0;
    for (int c = 0; c < grid->rows().columnCount(); ++c)
        if (grid->rows().field(c).name.compare(field, Qt::CaseInsensitive) == 0) {
            column = c;
            break;
        }
    grid->setCurrentIndex(grid->rows().index(row, column));
    grid->setFocus();
    return false;
}

bool EdtP2onForm::ratiosAgree(Page page)
{
    dbf::Table& table = grids_[page]->table();
    const FieldRange range = rangeOf(table.fields().at(table.requireField(u"above")));
    const QList<QVariantMap> rows = rowsOf(page);
    const RatioReview review = reviewRatios(rows, range);
    if (!review.unfit.isEmpty()) {
        QStringList lines{QStringLiteral("Расчетное превышение не помещается в поле и не записывается:")};
        for (int row : review.unfit)
            lines << QStringLiteral("запись %1 (%2)").arg(row + 1).arg(rows.at(row).value(QStringLiteral("nuclide")).toString().trimmed());
        shared::sayOkLines(lines);
    }
    if (review.differing.isEmpty())
        return true;
    if (!shared::SayYN(u"Значение превышения не соответствует расчетному!", u" ",
                       u"Провести полный перерасчет превышения?"))
        return true;
    for (int row : review.differing) {
        if (table.goTo(grids_[page]->rows().recnoAt(row)))
            table.setValue(u"above", excessRatio(rows.at(row), range).value);
    }
    grids_[page]->rows().reload();
    pages_->setCurrentIndex(page);
    return false;
}

bool EdtP2onForm::canLeave()
{
    if (!state_.glyeare)
        return true;
    // Each table is unbuffered: its commit step always succeeds, nothing waits.
    const Page zones[] = {SanitaryZone, ObservationZone};
    if (flags_[0]) {
        if (const auto fault = blankNuclide(rowsOf(Emissions)))
            return fail(Emissions, fault->row, fault->field, fault->message);
        if (!ratiosAgree(Emissions))
            return false;
    }
    if (flags_[1]) {
        if (const auto fault = dischargeFault(rowsOf(Discharges)))
            return fail(Discharges, fault->row, fault->field, fault->message);
        if (!ratiosAgree(Discharges))
            return false;
    }
    for (int i = 0; i < 2; ++i)
        if (flags_[2 + i])
            if (const auto fault = blankNuclide(rowsOf(zones[i])))
                return fail(zones[i], fault->row, fault->field, fault->message);
    return true;
}

void edt_p2on(State& state, const QString& dbfDir)
{
    EdtP2onForm form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
