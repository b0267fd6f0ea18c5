#pragma once

#include <QString>
#include <QByteArray>
#include <exception>
#include <optional>

namespace dbf {

// Every failure of the table store: names the file and what is wrong with it,
// and the record and field where the throw site knows them.
class Error : public std::exception {
public:
    // Content: the file is damaged or foreign. System: the system could not open
    // or write it (a full disk, no access), whatever the file holds.
    enum class Cause { Content, System };

    Error(QString file, QString message, Cause cause = Cause::Content);

    const QString& file() const { return file_; }
    // What is wrong, after where it is when that is known:
    // "Запись 12, поле NAME: ...", "Поле NAME: ...".
    QString message() const;
    // "<file>: <message>", for a message box.
    QString text() const;
    const char* what() const noexcept override { return utf8_.constData(); }

    Cause cause() const { return cause_; }
    const std::optional<qint64>& record() const { return record_; }
    const std::optional<QString>& field() const { return field_; }
    Error& setRecord(qint64 record);
    Error& setField(QString field);

private:
    QString file_;
    QString message_;
    Cause cause_;
    std::optional<qint64> record_;
    std::optional<QString> field_;
    QByteArray utf8_;
};

// Runs `work`; an Error out of it is told the record and, when it names no
// field yet, `field` (empty: none).
template <typename Work>
decltype(auto) atRecord(qint64 record, const QString& field, Work&& work)
{
    try {
        return work();
    } catch (Error& e) {
        if (!e.record())
            e.setRecord(record);
        if (!e.field() && !field.isEmpty())
            e.setField(field);
        throw;
    }
}

} // namespace dbf
