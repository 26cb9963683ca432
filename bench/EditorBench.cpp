#include "results/editor/ResultEditor.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QTextTable>
#include <benchmark/benchmark.h>

// Typing into and moving through a long result in the result editor: each key runs the box's
// own editing and then the selection-change work (the caret's displayed line over the whole
// document and the page labels), which is what a radiologist waits for on every key.

namespace {

// Twenty pages at 34 lines: about 700 displayed lines, a table in the middle, two pictures.
void fillTwentyPages(RichTextBox &box)
{
    box.clear();
    QTextCursor cursor(box.document());
    for (int paragraph = 0; paragraph < 240; ++paragraph) {
        if (paragraph > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Finding %1: the liver is normal in size and echotexture, measuring 14 cm; "
                                         "no focal lesion is seen in either lobe.").arg(paragraph + 1));
        if (paragraph == 120) {
            QTextTable *table = cursor.insertTable(8, 3);
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 3; ++c)
                    table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("cell %1.%2").arg(r).arg(c));
            cursor.movePosition(QTextCursor::End);
        }
        if (paragraph == 60 || paragraph == 180) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            box.setTextCursor(cursor);
            box.insertPicture(picture);
            cursor = box.textCursor();
        }
    }
}

bool needsApplication(benchmark::State &state)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    state.SkipWithError("the editor benchmark needs a QApplication");
    return true;
}

// A result window's editor at a usual size holding the twenty pages, the caret at the start.
std::unique_ptr<ResultEditor> twentyPageEditor()
{
    auto editor = std::make_unique<ResultEditor>(EditorVariant::resultWindow());
    editor->resize(800, 600);
    fillTwentyPages(*editor->txtInterpretation);
    editor->txtInterpretation->moveCursor(QTextCursor::Start);
    return editor;
}

void EditorTypeInTwentyPages(benchmark::State &state)
{
    if (needsApplication(state))
        return;
    const auto owned = twentyPageEditor();
    ResultEditor &editor = *owned;
    // Typing in the middle of the document, near the table.
    for (int i = 0; i < 120; ++i)
        editor.txtInterpretation->moveCursor(QTextCursor::NextBlock);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor.txtInterpretation, &press);
    }
    state.counters["page"] = editor.lblPageNum->text().toDouble();
}

void EditorMoveCaretThroughTwentyPages(benchmark::State &state)
{
    if (needsApplication(state))
        return;
    const auto owned = twentyPageEditor();
    ResultEditor &editor = *owned;
    for (auto _ : state) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(editor.txtInterpretation, &down);
        if (editor.txtInterpretation->textCursor().atEnd())
            editor.txtInterpretation->moveCursor(QTextCursor::Start);
    }
}

} // namespace

BENCHMARK(EditorTypeInTwentyPages)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorMoveCaretThroughTwentyPages)->Unit(benchmark::kMillisecond);
