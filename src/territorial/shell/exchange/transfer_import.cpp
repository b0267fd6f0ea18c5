#include "territorial/shell/exchange/transfer_import.h"

#include "dbf/table.h"
#include "shared/outcome.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/passport_tables.h"
#include "territorial/shell/exchange/transfer_contents.h"

#include <QDir>
#include <QSet>

namespace territorial::exchange {

using shared::Outcome;

namespace {

const QString notPossible = QStringLiteral("Прием информации  НЕВОЗМОЖЕН! ");
const QString notDone = QStringLiteral("Прием информации  НЕ ПРОВЕДЕН!");

Outcome foreignFile()
{
    return Outcome::refusal({notPossible, QString(), QStringLiteral("Выбран   СТОРОННИЙ     файл.")});
}

Outcome damagedFile()
{
    return Outcome::refusal({notPossible, QString(), QStringLiteral("Файл содержит ошибки(испорчена).")});
}

// The one-passport import and the year import head this refusal differently
// (the year import's head ends in a blank).
Outcome unknownProgram(const QString& head)
{
    return Outcome::refusal({head, QString(), QStringLiteral("Не определен тип программы!")});
}

} // namespace

const QList<TransferImport::ProgramType>& TransferImport::programTypes()
{
    // Built once and kept for the whole run, so the row pointers given out by programType stay
    // valid.
    static const QList<ProgramType> types{
        {QStringLiteral("ZOL-O"), QStringLiteral("ЗОЛ-О"), true},
        {QStringLiteral("QX-12"), QStringLiteral("ЩЭ-12"), true},
        {QStringLiteral("DE-3"), QStringLiteral("ЩЭ-3"), false},
        {QStringLiteral("VKT-F3"), QStringLiteral("ВКТ-Ф3"), false},
        {QStringLiteral("ZOL-C"), QStringLiteral("ЗОЛ-С"), false},
        {QStringLiteral("ZOL-T"), QStringLiteral("ЗОЛ-Т"), false},
        {QStringLiteral("ZOL-D"), QStringLiteral("ЗОЛ-Т"), true},
    };
    return types;
}

const TransferImport::ProgramType* TransferImport::programType(const QString& prg_n)
{
    // The match is by prefix and minds the case: a prg_n of "ZOL-O 5" finds the ZOL-O row, while
    // an empty prg_n finds none, as no code is empty.
    for (const ProgramType& type : programTypes()) {
        if (prg_n.startsWith(type.code))
            return &type;
    }
    return nullptr;
}

TransferImport::TransferImport(kit::ProgramFolder folder, kit::Archiver archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

std::optional<Outcome> TransferImport::unpack(
    const QString& archiveFile, const QList<shared::CatalogueRow>& catalogue, Identity& identity) const
{
    switch (TransferContents::unpack(folder_, archiver_, archiveFile, catalogue)) {
    case TransferContents::Unpacked::Damaged:
        return damagedFile();
    case TransferContents::Unpacked::Foreign:
        return foreignFile();
    case TransferContents::Unpacked::Taken:
        break;
    }
    const std::optional<Identity> found = TransferContents::identity(folder_);
    if (!found) {
        folder_.clearTmp();
        return foreignFile();
    }
    identity = *found;
    return std::nullopt;
}

std::optional<Outcome> TransferImport::takeCard(const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue,
    const Outcome& foreign, Result& result)
{
    std::optional<PassportTables::Card> card;
    const std::optional<Outcome> refused = PassportTables::takeFirstCard(folder, catalogue, foreign, card);
    if (card) {
        result.key = card->key;
        result.shortName = card->shortName;
    }
    return refused;
}

TransferImport::Result TransferImport::importPassport(const QString& archiveFile) const
{
    Result result;
    result.outcome = Outcome::of(folder_, notDone, [&]() -> Outcome {
        const QList<shared::CatalogueRow> catalogue = readCatalogue(folder_.dbf());
        Identity found;
        if (std::optional<Outcome> refused = unpack(archiveFile, catalogue, found))
            return *refused;
        const Identity* identity = &found;
        auto refuse = [&](Outcome outcome) {
            folder_.clearTmp();
            return outcome;
        };
        if (identity->inf1 == u"1")
            return refuse(Outcome::refusal({QStringLiteral("ВОЗМОЖЕН прием информации только от ОДНОЙ организации!")}));
        const ProgramType* type = programType(identity->prg_n);
        if (!type)
            return refuse(unknownProgram(QStringLiteral("Ввод информации  НЕВОЗМОЖЕН!")));
        if (type->code == u"ZOL-T")
            return refuse(Outcome::refusal({QStringLiteral("Ошибка кодировки входного файла: 093!")}));
        if (!type->accepted) {
            return refuse(Outcome::refusal({QStringLiteral("Ввод информации от программы  ") + type->display,
                QString(), QStringLiteral("НЕ ПРЕДУСМОТРЕН!")}));
        }

        if (const std::optional<Outcome> refused = takeCard(folder_, catalogue, foreignFile(), result))
            return refuse(*refused);
        // The passport is in: what stays in tmp is emptied by the next operation.
        folder_.tryClearTmp();

        return Outcome::success({QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"), QString(),
            QStringLiteral("Данные переданы программой  ") + type->display + QStringLiteral(" версия ") + identity->ver});
    });
    return result;
}

Outcome TransferImport::importYear(const QString& archiveFile) const
{
    return Outcome::of(folder_, notDone, [&]() -> Outcome {
        const QList<shared::CatalogueRow> catalogue = readCatalogue(folder_.dbf());
        Identity found;
        if (std::optional<Outcome> refused = unpack(archiveFile, catalogue, found))
            return *refused;
        const Identity* identity = &found;
        auto refuse = [&](Outcome outcome) {
            folder_.clearTmp();
            return outcome;
        };
        if (!identity->prg_n.startsWith(u"ZOL-C") && !identity->prg_n.startsWith(u"ZOL-T"))
            return refuse(unknownProgram(QStringLiteral("Ввод информации  НЕВОЗМОЖЕН! ")));

        const std::optional<QList<PassportKey>> sent = PassportTables::registerKeys(folder_);
        if (!sent || sent->isEmpty())
            return refuse(foreignFile());
        const QSet<QString> present = PassportTables::registered(folder_.dbf(), *sent);
        QSet<QString> fresh;
        for (const PassportKey& key : *sent) {
            if (!present.contains(key.text()))
                fresh.insert(key.text());
        }
        if (!fresh.isEmpty())
            PassportTables::append(folder_, catalogue, fresh, true);
        folder_.tryClearTmp(); // the passports are in, whatever stays in tmp

        QStringList lines{QStringLiteral("Паспорта  УСПЕШНО  приняты, информация введена!"), QString(),
            QStringLiteral("Данные переданы программой  ") + identity->prg_n + QStringLiteral(" версия ") + identity->ver};
        if (!present.isEmpty()) {
            lines << QString()
                  << QStringLiteral("Уже введенные паспорта пропущены: ") + QString::number(present.size());
        }
        return Outcome::success(lines);
    });
}

} // namespace territorial::exchange
