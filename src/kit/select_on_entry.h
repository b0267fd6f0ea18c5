#pragma once

class QWidget;

namespace kit {

// Makes a text box (a one-line or a multi-line one; any other widget is left
// as it is) select its whole content
// whenever the cursor enters it, so that typing replaces it. The selection is
// made as the focus arrives, not afterwards: a key that brought the focus (a
// grid's cell opened by typing) or follows at once replaces the content and is
// not selected in its turn. The click that brings the focus places no cursor.
void selectOnEntry(QWidget* box);

} // namespace kit
