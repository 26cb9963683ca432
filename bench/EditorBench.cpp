#include "results/editor/ResultEditor.h"
#include "BenchTarget.h"
#include "platform/rtf/StoredForm.h"
#include "platform/rtf/Writer.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <functional>

// Typing into and moving through a long result in the result editor: each key runs the box's
// own editing and then the selection-change work (the caret's displayed line and the page
// labels), which is what a radiologist waits for on every key.
//
// Results of 64 KB to 5 MB of text beside their floors, a bare QTextEdit given the same text:
// the opening of a stored result as the result window opens it (the stored RTF read into the
// editor, the loaded RTF and text kept, the first paint), a paste in one piece and in 4 KB
// pieces (as a desktop hands large text over), and a key typed at the end and in the middle.
// Each iteration runs the editor and then its floor; the time shown is the editor's, the
// counters give the floor's mean and the median ratio.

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

// Plain text of about `bytes` characters: paragraphs of report sentences, a blank line now and
// then, as a long dictated or pasted result reads.
QString longResultText(qsizetype bytes)
{
    static const char *const sentences[] = {
        "The liver is normal in size and echotexture, measuring 14 cm in the midclavicular line. ",
        "No focal lesion is seen in either lobe; the hepatic veins and the portal vein are patent. ",
        "The gallbladder is distended, its wall is not thickened and there's no stone within it. ",
        "Both kidneys are normal in size, with good corticomedullary differentiation. ",
        "The pancreas, spleen and aorta show no abnormality where they are seen. ",
        "Impression: no sonographic abnormality of the upper abdomen. ",
    };
    QString text;
    text.reserve(bytes + 128);
    for (int n = 0; text.size() < bytes; ++n) {
        text += QLatin1String(sentences[n % 6]);
        if (n % 7 == 6)
            text += QLatin1Char('\n');
        if (n % 41 == 40)
            text += QLatin1Char('\n');
    }
    text.truncate(bytes);
    return text;
}

// The stored form of the text: the RTF the result window saves.
QString storedResult(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    return rtf::toStored(rtf::write(document));
}

double secondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Shows a box at a usual size and lets it paint.
void showAndPaint(QWidget &widget)
{
    widget.resize(800, 600);
    widget.show();
    QApplication::processEvents();
}

// Records the editor's time of each iteration, the floor's mean and the median ratio.
class BesideFloor
{
public:
    explicit BesideFloor(benchmark::State &state) : state(state) {}
    void add(double editor, double floor)
    {
        state.SetIterationTime(editor);
        floors += floor;
        ratios.push_back(editor / std::max(floor, 1e-9));
    }
    ~BesideFloor()
    {
        if (ratios.empty())
            return;
        state.counters["floor_ms"] = floors / double(ratios.size()) * 1000;
        state.counters["x_floor"] = bench::median(ratios);
    }

private:
    benchmark::State &state;
    double floors = 0;
    std::vector<double> ratios;
};

qsizetype sizeOf(const benchmark::State &state)
{
    return qsizetype(state.range(0)) * 1024;
}

void EditorOpenStoredResult(benchmark::State &state)
{
    if (needsApplication(state))
        return;
    const QString text = longResultText(sizeOf(state));
    const QString stored = storedResult(text);
    BesideFloor times(state);
    for (auto _ : state) {
        QString loadedRtf, loadedText;
        auto editor = std::make_unique<ResultEditor>(EditorVariant::resultWindow());
        const double opened = secondsOf([&] {
            editor->txtInterpretation->setTextRTF(rtf::fromStored(stored));
            loadedRtf = editor->txtInterpretation->TextRTF();
            loadedText = editor->txtInterpretation->Text();
            showAndPaint(*editor);
        });
        editor.reset();
        auto floor = std::make_unique<QTextEdit>();
        const double floorOpened = secondsOf([&] {
            floor->setPlainText(text);
            showAndPaint(*floor);
        });
        times.add(opened, floorOpened);
        benchmark::DoNotOptimize(loadedText);
    }
    state.counters["chars"] = double(text.size());
}

// The text pasted into an empty box, in pieces of `piece` characters (all of it at once for 0),
// each through the clipboard and the box's own paste, with the events after it.
double pasteInto(QTextEdit &box, const QString &text, qsizetype piece)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const qsizetype step = piece > 0 ? piece : text.size();
    return secondsOf([&] {
        for (qsizetype at = 0; at < text.size(); at += step) {
            clipboard->setText(text.mid(at, step));
            box.paste();
            QApplication::processEvents();
        }
    });
}

void paste(benchmark::State &state, qsizetype piece)
{
    if (needsApplication(state))
        return;
    const QString text = longResultText(sizeOf(state));
    BesideFloor times(state);
    for (auto _ : state) {
        auto editor = std::make_unique<ResultEditor>(EditorVariant::resultWindow());
        showAndPaint(*editor);
        editor->txtInterpretation->setFocus();
        const double pasted = pasteInto(*editor->txtInterpretation, text, piece);
        if (editor->txtInterpretation->document()->characterCount() < text.size())
            state.SkipWithError("the editor did not take the whole paste");
        editor.reset();
        QTextEdit floor;
        showAndPaint(floor);
        times.add(pasted, pasteInto(floor, text, piece));
    }
}

void EditorPasteInOnePiece(benchmark::State &state)
{
    paste(state, 0);
}

void EditorPasteInFourKilobytePieces(benchmark::State &state)
{
    paste(state, 4096);
}

// A key typed with the events after it (the box's repaint and whatever follows the text).
double typeKey(QWidget *box)
{
    return secondsOf([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
    });
}

void placeCaret(QTextEdit &box, bool middle)
{
    QTextCursor cursor(box.document());
    if (middle)
        cursor.setPosition(box.document()->characterCount() / 2);
    else
        cursor.movePosition(QTextCursor::End);
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
    QApplication::processEvents();
}

// A table of two rows at the start of the box's text.
void tableAtTheStart(QTextEdit &box)
{
    QTextCursor(box.document()).insertTable(2, 2);
}

void typeKeys(benchmark::State &state, bool middle, bool table = false)
{
    if (needsApplication(state))
        return;
    const QString text = longResultText(sizeOf(state));
    ResultEditor editor(EditorVariant::resultWindow());
    editor.txtInterpretation->setTextRTF(rtf::fromStored(storedResult(text)));
    QTextEdit floor;
    floor.setPlainText(text);
    if (table) {
        tableAtTheStart(*editor.txtInterpretation);
        tableAtTheStart(floor);
    }
    showAndPaint(editor);
    placeCaret(*editor.txtInterpretation, middle);
    showAndPaint(floor);
    placeCaret(floor, middle);
    BesideFloor times(state);
    double slowest = 0;
    for (auto _ : state) {
        const double typed = typeKey(editor.txtInterpretation);
        slowest = std::max(slowest, typed);
        times.add(typed, typeKey(&floor));
    }
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["page"] = editor.lblPageNum->text().toDouble();
}

void EditorKeyAtTheEnd(benchmark::State &state)
{
    typeKeys(state, false);
}

void EditorKeyInTheMiddle(benchmark::State &state)
{
    typeKeys(state, true);
}

void EditorKeyInTheMiddleBelowATable(benchmark::State &state)
{
    typeKeys(state, true, true);
}

} // namespace

BENCHMARK(EditorTypeInTwentyPages)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorMoveCaretThroughTwentyPages)->Unit(benchmark::kMillisecond);
// Sizes in KB.
BENCHMARK(EditorOpenStoredResult)->Arg(64)->Arg(256)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(3);
BENCHMARK(EditorPasteInOnePiece)->Arg(64)->Arg(256)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(3);
BENCHMARK(EditorPasteInFourKilobytePieces)->Arg(64)->Arg(256)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(3);
BENCHMARK(EditorKeyAtTheEnd)->Arg(64)->Arg(256)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(20);
BENCHMARK(EditorKeyInTheMiddle)->Arg(64)->Arg(256)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(20);
BENCHMARK(EditorKeyInTheMiddleBelowATable)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(20);
