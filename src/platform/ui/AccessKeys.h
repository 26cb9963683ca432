#pragma once

class QLabel;
class QString;
class QWidget;

// A label's access key (the letter after its "&"): Alt and the letter take the keyboard to the
// box beside the label, which is the label's buddy. A label without a buddy would show its "&"
// as written.
namespace ui {

// Whether a caption marks a letter as its access key: an "&" before a letter or digit ("&&" is
// an ampersand written out).
bool hasAccessKey(const QString &caption);

// Notes the captions the window's labels were made with: a label whose text changed since shows
// what the program put there (a name, a company), whose "&" is no access key.
void keepMadeAccessKeys(QWidget &window);

// Each label of the window whose caption has an access key and that has no buddy yet is given the
// box beside it (the next box of its row, else the one below it); a label with no box beside it
// loses its "&". A label that shows another text than it was made with is left as it is; one made
// after its window (or in a window made elsewhere) counts as made with the text it first shows
// here. Every showing passes here.
void giveAccessKeysTheirBoxes(QWidget &window);

} // namespace ui
