#pragma once
#include <QString>
#include <functional>
#include <optional>

class RichTextBox;
class frmSpellCheckWord;

namespace spelling {

// What the window running a check shows and lets the user do while it runs.
struct RunWindow
{
    std::function<void(const QString &)> showWord;            // the word under check ("" at the end)
    std::function<void(std::optional<bool>)> showFound;       // nullopt before a look-up; may be empty
    std::function<bool()> stopTicked;                         // the window's own "Stop"
};

// Walks the box word by word (runs of A to Z and a to z), each word blue while it is looked up
// and then its own colour again (black where it mixed colours). A word neither dictionary knows
// is put to the word dialog; its replacement takes the word's place and format, and the walk goes
// on after it. Ends at the text's end, at the dialog's "Stop Spell Check" or at the window's
// "Stop", with the caret at the start and nothing selected.
void checkSpelling(RichTextBox &box, frmSpellCheckWord &dialog, const RunWindow &window);

} // namespace spelling
