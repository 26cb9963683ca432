#pragma once
#include "core/Prompter.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

// The clinical texts the assessment and charge-account windows send with a request, and the key
// filter both windows put in front of their boxes.
namespace clinical {

// The reason a save or a leave-box test asks for (both windows' saves show it too).
extern const QString ReasonMissing;

// Leaving the assessment window's reason or history box: the reason's message while the
// department enforces a reason and the reason box is empty (blanks count as text here; the saves
// trim). The caller shows it and puts the focus back in the reason box.
std::optional<core::Prompt> reasonTest(bool enforceReason, const QString &reason);

// Leaving the charge-account window's history box: the reason's and then the history's message,
// each while its box is empty; the Examinations frame is disabled while any is given.
std::vector<core::Prompt> historyTest(bool enforceReason, const QString &reason, const QString &history);
// Whether the charge-account window's Examinations frame takes entry: always with the setting off,
// else once both texts hold something, so a clerk who typed the missing text goes on.
bool examinationsOpen(bool enforceReason, const QString &reason, const QString &history);

// Every apostrophe typed or pasted into a text box of the window becomes a backtick, the form
// stored texts carry. Boxes made later are not covered: call it after the window is built. A
// name box (keepsTypedName) keeps the apostrophe as typed: a name is stored with its backtick
// when it is saved or searched (names::stored, the database connection).
void filterApostrophes(QWidget &window);
// Marks a box that takes a typed name (a patient's, a doctor's): it shows what was typed. The
// one who builds the box marks it, the doctor panel its doctor's name for every window.
void keepsTypedName(QLineEdit &box);
bool isNameBox(const QLineEdit &box);

} // namespace clinical
