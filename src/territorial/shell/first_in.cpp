/*
 * Fills a pick list with the subjects and writes the chosen one into the State. The subjects
 * become code and name pairs, and the row picked comes back to the callback in the same form.
 */
#include "territorial/shell/first_in.h"

namespace territorial {

namespace {

QList<kit::PickList::Row> rowsOf(const QList<Subject>& subjects)
{
    QList<kit::PickList::Row> rows;
    // The order matters: the callback below reads first as the code and second as the name.
    for (const Subject& s : subjects)
        rows.append({s.code, s.name});
    return rows;
}

} // namespace

First_In::First_In(const QList<Subject>& subjects, State& state, QWidget* parent)
    : kit::PickList({.objectName = QStringLiteral("First_In"),
                        .caption = QStringLiteral("Список субъектов Российской Федерации"),
                        .codeHeader = QStringLiteral("Код"),
                        .nameHeader = QStringLiteral("Субъект РФ"),
                        .hint = QStringLiteral("Выберите субъект РФ и щелкните по кнопке"),
                        .buttonTip = QStringLiteral("Выбор субъекта РФ")},
          rowsOf(subjects),
          [&state](const Row& row) {
              // Written through the captured reference, so the State must live as long as the
              // form.
              state.gccodt = row.first;
              state.name_ter = row.second;
          },
          parent)
{
}

} // namespace territorial
