/*
 * Carries one text section between the passport's row of common and the modal editor. The row is
 * sought first and a missing one throws, so the editor never opens without a record to store into.
 * A blank text may be replaced by a default before editing, and the result is stored only if it
 * differs from what the editor was given.
 */
#include "territorial/passport/edt_mco.h"

#include "territorial/passport/conclusion.h"
#include "territorial/passport/edt_memo.h"
#include "territorial/passport/passport_texts.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include "shared/message_boxes.h"

#include "kit/run_modal.h"

#include "dbf/error.h"
#include "dbf/table.h"

namespace territorial {

void edt_mco(State& state, const QString& dbfFolder, const QString& section)
{
    const QString field = textSectionField(section);
    const shared::Catalogue catalogue = catalogueOf(dbfFolder);
    dbf::Table common = catalogue.openTable(u"common");
    if (!common.seek(state.gcstrf))
        throw dbf::Error(common.path(), QStringLiteral("нет записи паспорта ") + state.gcstrf);

    const bool conclusion = section == u"8";
    // The register sets glyeare and glarch together; the conclusion goes by the archive flag.
    const bool l_edit = conclusion ? !state.glarch : state.glyeare;
    QString txt_memo = common.text(field);
    if (isBlankText(txt_memo) && l_edit) {
        txt_memo = conclusion ? generatedConclusion(conclusionFigures(catalogue, common, state.gnyearw, state.gccodpr,
                                                                      state.gctype == u"m"))
                              : textSectionDefault(section);
    }
    // Taken after the default is filled in: a default left as offered counts as unchanged, so no
    // question is asked and the field stays blank.
    const QString start = txt_memo;

    EdtMemo editor(state.name_w1, textSectionTitle(section), txt_memo, l_edit);
    kit::runModal(editor);
    txt_memo = editor.txt_memo();

    if (l_edit && txt_memo != start && shared::SayYN(u"Сохранить введенные изменения?"))
        common.setValue(field, txt_memo);
}

} // namespace territorial
