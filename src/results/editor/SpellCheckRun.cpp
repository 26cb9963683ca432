/*
 * Steps a position through the box's text, looking up one word at a time and putting unknown words
 * to the modal dialog. The position is the only thing carried from word to word; the text is read
 * afresh each pass. Events are let through around each look-up, so the window repaints and a stop
 * takes effect before the next word.
 */
#include "results/editor/SpellCheckRun.h"
#include "results/editor/frmSpellCheckWord.h"
#include "platform/spell/modSpellCheck.h"

#include "core/State.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/Windows.h"

#include <QApplication>

namespace spelling {

namespace {

const QColor Checking(0, 0, 255);

} // namespace

void checkSpelling(RichTextBox &box, frmSpellCheckWord &dialog, const RunWindow &window)
{
    bool &stop = core::state().handover.SpellCheckStop;
    // A flag still set from an earlier run would end this one before its first word.
    stop = false;
    ui::Hourglass hourglass;
    QApplication::processEvents();

    int p = 0;
    for (;;) {
        const QString text = box.Text();
        if (p >= text.size() || stop || window.stopTicked())
            break;
        const modSpellCheck::WordAt at = modSpellCheck::wordAt(text, p);
        int next = at.next;
        if (at.length == 0) {
            // A sign, blank or line end: nothing to look up.
            p = next;
            continue;
        }
        box.setSelStart(at.start);
        box.setSelLength(at.length);
        const std::optional<QColor> own = box.SelColor();
        box.setSelColor(Checking);
        const QString word = box.SelText();
        window.showWord(word);

        QApplication::processEvents();
        if (window.showFound)
            window.showFound(std::nullopt);
        const bool known = dialog.Spellcheck(word);
        if (window.showFound)
            window.showFound(known);
        QApplication::processEvents();
        if (!known) {
            ui::showModal(dialog);
            const QString replacement = dialog.ReplacementWord;
            if (!replacement.isEmpty()) {
                box.setSelText(replacement);
                box.setSelStart(at.start);
                // The end was found in the old text, so it moves by the difference in length: a
                // 3-letter word replaced by 5 letters adds 2.
                next += int(replacement.size()) - at.length;
                // Selecting the whole replacement lets the colour reset below cover all its
                // letters.
                box.setSelLength(int(replacement.size()));
            }
        }
        box.setSelColor(own.value_or(QColor(Qt::black)));
        p = next;
    }
    box.setSelStart(0);
    window.showWord(QString());
}

} // namespace spelling
