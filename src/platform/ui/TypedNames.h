#pragma once
class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace ui {

// The texts a window keeps go to the department's records with a backtick for every apostrophe.
// A name is the exception: the database connection keeps it with its backtick and reads it back
// as typed, so a box that takes a typed name (a patient's, a doctor's) shows the apostrophe. The
// one who builds such a box marks it; every window that turns a typed apostrophe into a backtick
// does so here, which asks the mark. A box taken back for other text is unmarked with false.
void keepsTypedName(QLineEdit &box, bool keeps = true);
bool isNameBox(const QObject *box);

// An apostrophe key pressed in `watched` (a window's key filter hands its keys here): a backtick
// is typed there in its place, unless `watched` is a name box. True when the key was replaced;
// the caller drops it.
bool typeBacktick(QObject *watched, const QKeyEvent &key);

// Every apostrophe typed or pasted into a text box of the window becomes a backtick; a name box
// keeps it (asked at each edit, so a box marked after this call keeps it too). Text the program
// sets is left as it is. Boxes made later are not covered: call it after the window is built.
void filterApostrophes(QWidget &window);

} // namespace ui
