/*
 * Builds a rich text editor around one RichTextBox, with a formatting toolbar, page and line
 * labels, and optional parts that the EditorVariant switches on. A toolbar click arrives as a key
 * and is looked up in a table of operations, which act on the current selection; the toggles then
 * read the format back to set their button. Caret and selection signals both lead to
 * selectionMoved, which refreshes the labels. Widgets are built before they are connected, and an
 * optional one that was not built is recognised by its null pointer. Dialog commands turn a
 * runtime error into a message.
 */
#include "results/editor/ResultEditor.h"

#include "results/editor/PageIndicator.h"
#include "results/editor/asRuler1.h"
#include "results/editor/frmTables.h"
#include "core/TableHandOver.h"
#include "platform/dictation/Dictation.h"
#include "platform/errors/ErrorReport.h"
#include "platform/rtf/Formats.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/types/RuntimeError.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/Windows.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Stands outside any namespace because Q_INIT_RESOURCE declares a function and cannot be used
// inside one. The call is needed when the icons are linked in from a static library, where they
// would otherwise not be registered.
static void initEditorIcons()
{
    Q_INIT_RESOURCE(editor_icons);
}

namespace {

// One toolbar button; the order of the rows is the order on the bar.
struct ButtonDefinition
{
    // Becomes the button's object name, by which button() finds it and the click handler picks the
    // operation.
    const char *key;
    const char *toolTip;
    const char *icon;
    // Makes the button checkable, so that it can show a pressed state.
    bool pressable;
    bool separatorAfter;
};

// Order and separators together fix the numbers in editortoolbar::Position, as a separator takes a
// position too: Font is 1, its separator 2, Bold 3, and after Underline at 5 and a separator at 6
// comes Image at 7. A row or separator added here shifts all the positions behind it.
const ButtonDefinition Buttons[] = {
    {"Font", "", "Font", false, true},
    {"Bold", "Bold", "Bold", true, false},
    {"Italic", "Italic", "Italic", true, false},
    {"Underline", "Underline", "Underline", true, true},
    {"Image", "Load an Image to Text Area", "Paste", false, false},
    {"Color", "Color", "Color", false, false},
    {"Lowercase", "Lower Case", "Lowercase", false, false},
    {"Uppercase", "Upper Case", "Uppercase", false, true},
    {"AlignLeft", "Align Left", "AlignLeft", true, false},
    {"AlignCenter", "Center", "Center", true, false},
    {"AlignRight", "Align Right", "AlignRight", true, false},
    {"Bullets", "Bullets", "Bullets", true, true},
};

// A toolbar button whose pressed look only the editor's operations set: a click runs the
// operation, which then shows the state it read back from the text.
class ToolbarButton final : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    // Qt calls this on a click and by default flips a checkable button; with the empty body only
    // setChecked changes the look.
    void nextCheckState() override {}
};

// The longest text a paste or a file brings into a result or a template: 20 MB opens again in
// under a second and a key typed anywhere in it answers in some 25 ms (release build); from
// some 40 MB on a key takes longer than 50 ms and the opening seconds.
constexpr int MostCharacters = 20 * 1024 * 1024;

// A filter alternates a label with its patterns, divided by bars; several patterns are divided by
// semicolons.
constexpr char PictureFilter[] = "Picture Files(*.bmp,*.jpg,*.gif,*.wmf)|*.bmp;*.jpg;*.gif;*.wmf|All Files(*.*)|*.*";
constexpr char ClipboardPictureFilter[] =
    "All Supported Pictures (*.bmp;*.dib;*.gif;*.jpg;*.ico;*.wmf)|*.bmp;*.dib;*.gif;*.jpg;*.ico;*.wmf|"
    "Bitmap (*.bmp;*.dib)|*.bmp;*.dib|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|Icon (*.ico)|*.ico|"
    "MetaFile (*.wmf)|*.wmf";
constexpr char DocumentFilter[] = "Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*";

// The old control's file dialog flags.
constexpr unsigned OverwritePrompt = 0x2;
constexpr unsigned HideReadOnly = 0x4;
constexpr unsigned PathMustExist = 0x800;
constexpr unsigned FileMustExist = 0x1000;
// Screen and printer fonts, the effects and an Apply button.
constexpr unsigned FontDialogFlags = 0x303;

// The editor is not repainted while its document is rewritten, and paints again however the
// rewriting ends.
class PaintFreeze
{
public:
    explicit PaintFreeze(QWidget *widget) : widget(widget) { widget->setUpdatesEnabled(false); }
    // Switches painting on whatever its state was before, so freezes of the same widget must not
    // be nested.
    ~PaintFreeze() { widget->setUpdatesEnabled(true); }
    // A copy would switch painting on at its own end, while the first freeze is still meant to
    // hold.
    PaintFreeze(const PaintFreeze &) = delete;
    PaintFreeze &operator=(const PaintFreeze &) = delete;

private:
    // Not owned; it has to outlive the freeze.
    QWidget *widget;
};

// A picture file as the old picture box loaded it: 53 when it is not there, 75 when it cannot be
// read, 481 when it holds no picture this program can show.
QImage loadPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw rt::RuntimeError(rt::FileNotFound);
    // A folder passes the test above but is no file, so it is reported as an access error too.
    if (!info.isFile() || !info.isReadable())
        throw rt::RuntimeError(rt::FileAccess);
    QImageReader reader(path);
    // The content decides and the file's ending is ignored, so a PNG stored under a .jpg name
    // still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // QImageReader does not throw: an unknown format or damaged data comes back as a null image.
    if (image.isNull())
        throw rt::RuntimeError(rt::InvalidPicture);
    return image;
}

// The dialog commands' message; Cancel ends them without one.
void showCommandError(const rt::RuntimeError &e, const QString &title)
{
    // The dialogs opened with cancelError set report Cancel as this error, which is the user's
    // choice and no failure.
    if (e.number() == rt::CancelError)
        return;
    ui::msgBox(QStringLiteral("The following error has occurred:\r\nError # %1 - %2").arg(e.number()).arg(e.description()),
               ui::Critical, title);
}

} // namespace

ResultEditor::ResultEditor(const EditorVariant &variant, QWidget *parent) : QWidget(parent), variant(variant)
{
    // The order matters: buildUi loads the icons by resource path, and connectSignals uses the
    // widgets buildUi has made.
    initEditorIcons();
    buildUi();
    connectSignals();
}

// The grammar stops listening before its context goes.
ResultEditor::~ResultEditor()
{
    // An editor that was never used for dictation holds neither object, and both resets then do
    // nothing.
    DictationGrammar.reset();
    RecoContext.reset();
}

const QStringList &ResultEditor::ButtonKeys()
{
    // Filled on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList keys = [] {
        QStringList k;
        for (const ButtonDefinition &b : Buttons)
            k << QLatin1String(b.key);
        return k;
    }();
    return keys;
}

void ResultEditor::buildUi()
{
    tbrFormatting = new QToolBar(this);
    tbrFormatting->setObjectName(QStringLiteral("tbrFormatting"));
    tbrFormatting->setIconSize(QSize(16, 16));
    for (const ButtonDefinition &b : Buttons) {
        auto *button = new ToolbarButton(tbrFormatting);
        button->setObjectName(QLatin1String(b.key));
        button->setIcon(QIcon(QStringLiteral(":/editor/icons/%1.png").arg(QLatin1String(b.icon))));
        button->setToolTip(QLatin1String(b.toolTip));
        button->setAutoRaise(true);
        button->setCheckable(b.pressable);
        // The toolbar wraps the button in an action, and it is these actions that buttonAt counts.
        tbrFormatting->addWidget(button);
        if (b.separatorAfter)
            tbrFormatting->addSeparator();
    }

    Label38 = new QLabel(QStringLiteral("Page"), this);
    lblPageNum = new QLabel(QStringLiteral("1"), this);
    lblLineBreaks = new QLabel(QStringLiteral("1"), this);
    txtInterpretation = new RichTextBox(this);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    txtInterpretation->setMaximumLength(MostCharacters);

    auto *bar = new QHBoxLayout;
    bar->addWidget(tbrFormatting);
    bar->addStretch();
    bar->addWidget(Label38);
    bar->addWidget(lblPageNum);
    bar->addWidget(lblLineBreaks);
    cmdInsert = new QPushButton(QStringLiteral("&Insert Table"), this);
    // Hidden instead of left out, so the rest of the class can use cmdInsert without testing for
    // null.
    cmdInsert->setVisible(variant.tableButtonShown);
    bar->addWidget(cmdInsert);
    if (variant.clipboardPicture) {
        cmdInsertImage = new QPushButton(QStringLiteral("Image"), this);
        bar->addWidget(cmdInsertImage);
    }
    if (variant.dictation) {
        cmdDictate = new QPushButton(QStringLiteral("Dictate"), this);
        bar->addWidget(cmdDictate);
    }
    // Either the two menu actions or the two buttons are made, never both; connectSignals connects
    // whichever pair exists.
    if (variant.fileMenu) {
        mnuFile = new QMenu(QStringLiteral("&File"), this);
        mnuOpen = mnuFile->addAction(QStringLiteral("&Open"));
        mnuOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        mnuSaveas = mnuFile->addAction(QStringLiteral("&Save As"));
        mnuSaveas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        // The shortcuts work in the editor even where the host shows no menu bar.
        for (QAction *a : {mnuOpen, mnuSaveas}) {
            // Limits the shortcuts to times when the focus is in this editor or a child of it, so
            // Ctrl+S elsewhere in the window is not taken.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The shortcut context refers to the widgets an action was added to, so the editor
            // needs the action itself besides the menu.
            addAction(a);
        }
    } else {
        cmdOpen = new QPushButton(QStringLiteral("Open File"), this);
        cmdSaveas = new QPushButton(QStringLiteral("Save File"), this);
        bar->addWidget(cmdOpen);
        bar->addWidget(cmdSaveas);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    if (variant.ruler) {
        asRuler11 = new asRuler1(this);
        asRuler11->setRulerMode(1);
        layout->addWidget(asRuler11);
        // Without tracking Qt reports mouse moves only while a button is held, and the ruler's
        // marker would not follow the free pointer.
        txtInterpretation->viewport()->setMouseTracking(true);
    }
    // The stretch factor gives the text all the height that the bar and the ruler leave over.
    layout->addWidget(txtInterpretation, 1);
}

void ResultEditor::connectSignals()
{
    for (const QString &key : ButtonKeys()) {
        // The key is copied into the lambda, which lives on after the loop.
        ui::connect(button(key), &QToolButton::clicked, this, [this, key] { tbrFormatting_ButtonClick(key); });
    }
    // Both signals are needed: dropping a selection can move the anchor while the caret stays,
    // which changes the selection but not the caret position. When both fire for one change,
    // selectionMoved lets only the first through.
    ui::connect(txtInterpretation, &QTextEdit::cursorPositionChanged, this, &ResultEditor::selectionMoved);
    ui::connect(txtInterpretation, &QTextEdit::selectionChanged, this, &ResultEditor::selectionMoved);
    connect(txtInterpretation, &RichTextBox::Click, this, &ResultEditor::Click);
    if (cmdDictate)
        ui::connect(cmdDictate, &QPushButton::clicked, this, &ResultEditor::cmdDictate_Click);
    ui::connect(cmdInsert, &QPushButton::clicked, this, &ResultEditor::cmdInsert_Click);
    if (cmdInsertImage)
        ui::connect(cmdInsertImage, &QPushButton::clicked, this, &ResultEditor::cmdInsertImage_Click);
    if (mnuOpen) {
        ui::connect(mnuOpen, &QAction::triggered, this, &ResultEditor::open_Click);
        ui::connect(mnuSaveas, &QAction::triggered, this, &ResultEditor::mnuSaveas_Click);
    }
    if (cmdOpen) {
        ui::connect(cmdOpen, &QPushButton::clicked, this, &ResultEditor::open_Click);
        ui::connect(cmdSaveas, &QPushButton::clicked, this, &ResultEditor::mnuSaveas_Click);
    }
    // The mouse events over the text go to the box's viewport, so the filter is installed there
    // and not on the box.
    if (asRuler11)
        txtInterpretation->viewport()->installEventFilter(this);
    Label38->installEventFilter(this);
    lblPageNum->installEventFilter(this);
}

void ResultEditor::selectionMoved()
{
    // A selection change moves the caret too: the indicators are refreshed once per change.
    const QTextCursor c = txtInterpretation->textCursor();
    // The document's revision is part of the comparison because an edit can change the text and
    // still leave anchor and caret at the same numbers.
    const std::tuple<int, int, int> now(c.anchor(), c.position(), txtInterpretation->document()->revision());
    if (now == lastSelection)
        return;
    // Stored before the refresh, so a signal that arrives during it for the same state is dropped.
    lastSelection = now;
    txtInterpretation_SelChange();
}

bool ResultEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && asRuler11 && watched == txtInterpretation->viewport()) {
        // The ruler stands over the editor's text: the viewport's x is the ruler's.
        const QPointF at = asRuler11->mapFromGlobal(
            txtInterpretation->viewport()->mapToGlobal(static_cast<QMouseEvent *>(event)->position()));
        // The ruler takes its position in twips, not in pixels.
        asRuler11->MouseMoved(float(rtf::pixelsToTwips(at.x())));
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label38)
            ui::guarded(this, [this] { Label38_DblClick(); });
        else if (watched == lblPageNum)
            ui::guarded(this, [this] { lblPageNum_DblClick(); });
    }
    // The base class returns false here, so nothing is swallowed: the text still gets its mouse
    // moves and the labels their double-clicks.
    return QWidget::eventFilter(watched, event);
}

// Null when no button has that name. The toggles and align use the result untested, so the keys
// they pass must exist in Buttons.
QToolButton *ResultEditor::button(const QString &key) const
{
    return tbrFormatting->findChild<QToolButton *>(key, Qt::FindDirectChildrenOnly);
}

// Positions start at 1 and include separators, so Bold at 3 is the action with index 2.
// QList::value returns null for an index outside the list, which covers position 0 and numbers
// past the end.
QAction *ResultEditor::buttonAt(int position) const
{
    return tbrFormatting->actions().value(position - 1);
}

void ResultEditor::setButtonEnabled(int position, bool enabled)
{
    QAction *item = buttonAt(position);
    if (!item)
        return;
    item->setEnabled(enabled);
    // The action and the button it carries are both set, so the two agree whichever is asked.
    if (QWidget *w = tbrFormatting->widgetForAction(item))
        w->setEnabled(enabled);
}

// Operations -----------------------------------------------------------------------------------

void ResultEditor::tbrFormatting_ButtonClick(const QString &key)
{
    using Operation = void (ResultEditor::*)();
    // The names repeat the keys in Buttons; a button without a row here would do nothing when
    // clicked.
    static const std::pair<QLatin1String, Operation> operations[] = {
        {QLatin1String("Font"), &ResultEditor::ChooseEditorFont},
        {QLatin1String("Bold"), &ResultEditor::SelectBold},
        {QLatin1String("Italic"), &ResultEditor::SelectItalic},
        {QLatin1String("Underline"), &ResultEditor::SelectUnderline},
        {QLatin1String("Image"), &ResultEditor::InsertPicture},
        {QLatin1String("Color"), &ResultEditor::SelectColor},
        {QLatin1String("Lowercase"), &ResultEditor::SelectLowercase},
        {QLatin1String("Uppercase"), &ResultEditor::SelectUppercase},
        {QLatin1String("AlignLeft"), &ResultEditor::SelectAlignLeft},
        {QLatin1String("AlignCenter"), &ResultEditor::SelectAlignCenter},
        {QLatin1String("AlignRight"), &ResultEditor::SelectAlignRight},
        {QLatin1String("Bullets"), &ResultEditor::SelectBullets},
    };
    for (const auto &[name, operation] : operations) {
        if (key != name)
            continue;
        // Only the click is stopped, before any dialog opens; the button itself stays on the bar,
        // so the positions are the same in both windows.
        if (operation == &ResultEditor::InsertPicture && !variant.imageOnToolbar)
            return;
        // The toolbar ignores what its operations let through; those with messages of their
        // own have shown them already.
        try {
            (this->*operation)();
        } catch (const std::exception &) {
        }
        return;
    }
}

void ResultEditor::ChooseEditorFont()
{
    try {
        RichTextBox &box = *txtInterpretation;
        ui::FontRequest request;
        // A selection of mixed formatting has no single value; the dialog then starts with an
        // empty name, size 0, effects off and black.
        request.initial = {box.SelFontName().value_or(QString()), box.SelFontSize().value_or(0),
                           box.SelBold().value_or(false),      box.SelItalic().value_or(false),
                           box.SelUnderline().value_or(false), box.SelStrikeThru().value_or(false),
                           box.SelColor().value_or(QColor(Qt::black))};
        request.flags = FontDialogFlags;
        request.cancelError = true;
        // Cancel arrives as an exception because cancelError is set, which is why the result is
        // dereferenced without a test.
        const ui::FontChoice font = *ui::fontDialog(request);
        box.setSelFontName(font.name);
        box.setSelFontSize(font.size);
        // Only name and size are stored; the effects and the colour apply to this selection alone.
        if (variant.storesFont) {
            const QString application = QStringLiteral("RADIOLOGY");
            const QString section = QStringLiteral("ResultEntry_Font_Settings");
            settings::SaveSetting(application, section, QStringLiteral("FontName"), font.name);
            settings::SaveSetting(application, section, QStringLiteral("FontSize"), rt::CStr(float(font.size)));
        }
        box.setSelItalic(font.italic);
        box.setSelBold(font.bold);
        box.setSelUnderline(font.underline);
        box.setSelStrikeThru(font.strikethru);
        // Without a valid colour in the choice the text keeps the colours it has.
        if (font.color.isValid())
            box.setSelColor(font.color);
    } catch (const rt::RuntimeError &e) {
        showCommandError(e, QStringLiteral("Font Error"));
    }
}

// The two member pointers must name the same property, since the value read decides the one
// written. For bold text the read gives true, so false is written; for plain or mixed text true is
// written.
void ResultEditor::toggle(const QString &key, std::optional<bool> (RichTextBox::*read)() const,
                          void (RichTextBox::*write)(bool))
{
    // Over a partly formatted selection the box reports neither value; the press then gives the
    // whole selection the format, and the next press takes it away again.
    RichTextBox &box = *txtInterpretation;
    (box.*write)(!(box.*read)().value_or(false));
    // Read back from the box, so the button shows what the text really took and not what was asked
    // for.
    button(key)->setChecked((box.*read)().value_or(false));
}

void ResultEditor::SelectBold()
{
    toggle(QStringLiteral("Bold"), &RichTextBox::SelBold, &RichTextBox::setSelBold);
}

void ResultEditor::SelectItalic()
{
    toggle(QStringLiteral("Italic"), &RichTextBox::SelItalic, &RichTextBox::setSelItalic);
}

void ResultEditor::SelectUnderline()
{
    toggle(QStringLiteral("Underline"), &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline);
}

void ResultEditor::SelectBullets()
{
    toggle(QStringLiteral("Bullets"), &RichTextBox::SelBullet, &RichTextBox::setSelBullet);
}

void ResultEditor::align(const QString &key, int alignment)
{
    txtInterpretation->setSelAlignment(alignment);
    // The three alignment buttons are a group: the one pressed releases the other two.
    for (const char *other : {"AlignLeft", "AlignCenter", "AlignRight"})
        button(QLatin1String(other))->setChecked(key == QLatin1String(other));
}

void ResultEditor::SelectAlignLeft()
{
    align(QStringLiteral("AlignLeft"), RichTextBox::Left);
}

void ResultEditor::SelectAlignCenter()
{
    align(QStringLiteral("AlignCenter"), RichTextBox::Center);
}

void ResultEditor::SelectAlignRight()
{
    align(QStringLiteral("AlignRight"), RichTextBox::Right);
}

void ResultEditor::SelectColor()
{
    try {
        // Text of several colours reports none, so the dialog then starts from black.
        const QColor initial = txtInterpretation->SelColor().value_or(QColor(Qt::black));
        const QColor color = *ui::colorDialog(ui::ColorRequest{initial, 0, true});
        txtInterpretation->setSelColor(color);
    } catch (const rt::RuntimeError &e) {
        showCommandError(e, QStringLiteral("Color Error"));
    }
}

void ResultEditor::changeCase(bool upper)
{
    // Each run of text is converted where it stands, so its format stays and pictures and table
    // cells inside the selection are kept; the converted text stays selected.
    QTextCursor selection = txtInterpretation->textCursor();
    if (!selection.hasSelection())
        return;
    QTextDocument *document = txtInterpretation->document();
    const int start = selection.selectionStart();
    // Changes below, as converted text can differ in length: "straße" with 6 characters becomes
    // "STRASSE" with 7. The start needs no such care, because nothing before it is touched.
    int end = selection.selectionEnd();
    // A stretch of uniform format in document positions. The runs are collected before any edit,
    // since rewriting text while walking its blocks and fragments would invalidate the iterators.
    struct Run
    {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    // Begins at the block holding the start of the selection, which may lie before it, and ends
    // with the last block that begins inside it.
    for (QTextBlock b = document->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Cuts the fragment to the selection: with 5 to 12 selected, a fragment from 3 to 9
            // gives the run 5 to 9. A fragment wholly outside gives from >= to and is dropped
            // below.
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from < to && !f.charFormat().isImageFormat())
                runs.push_back({from, to, f.charFormat()});
        }
    }
    // One edit block makes the whole conversion a single undo step, however many runs it rewrites.
    selection.beginEditBlock();
    // From the last run back, so the runs before keep their positions.
    for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
        QTextCursor run(document);
        run.setPosition(r->from);
        run.setPosition(r->to, QTextCursor::KeepAnchor);
        const QString text = run.selectedText();
        const QString converted = upper ? text.toUpper() : text.toLower();
        // Digits or text already in the wanted case are not rewritten.
        if (converted == text)
            continue;
        // The inserted text replaces the run selected above; the format recorded earlier is passed
        // so that the new text does not depend on the cursor's own.
        run.insertText(converted, r->format);
        end += int(converted.size() - text.size());
    }
    selection.endEditBlock();
    // Selected anew from positions, because the edits replaced the text the first cursor spanned.
    // The anchor goes to the start, so a selection made backwards comes out with its caret at the
    // end.
    QTextCursor chosen(document);
    chosen.setPosition(start);
    chosen.setPosition(end, QTextCursor::KeepAnchor);
    txtInterpretation->setTextCursor(chosen);
}

void ResultEditor::SelectLowercase()
{
    changeCase(false);
}

void ResultEditor::SelectUppercase()
{
    changeCase(true);
}

void ResultEditor::offsetCharacters(int sign)
{
    // A selection of several font sizes reports none, and there is then no single offset to
    // derive, so the text stays as it is.
    const std::optional<double> size = txtInterpretation->SelFontSize();
    if (!size)
        return;
    // The offset is five times the font size, with the sign giving the direction: size 12 gives 60
    // or -60. Halves round away from zero, so size 10.5 gives 53 or -53, the same distance both
    // ways.
    txtInterpretation->setSelCharOffset(int(std::lround(sign * 5 * *size)));
}

void ResultEditor::SelectSubscript()
{
    offsetCharacters(-1);
}

void ResultEditor::SelectSuperscript()
{
    offsetCharacters(1);
}

void ResultEditor::InsertPicture()
{
    try {
        ui::FileRequest request;
        request.cancelError = true;
        request.flags = HideReadOnly | FileMustExist;
        request.title = QStringLiteral("Select Picture");
        request.defaultExt = QStringLiteral("bmp");
        request.filter = QLatin1String(PictureFilter);
        const QString path = *ui::openFileDialog(request);
        // Straight from the file into the document: no temporary copy is written.
        txtInterpretation->insertPicture(loadPicture(path));
    } catch (const rt::RuntimeError &e) {
        showCommandError(e, QStringLiteral("Select Picture Error"));
    }
}

void ResultEditor::cmdInsertImage_Click()
{
    ui::FileRequest request;
    request.title = QStringLiteral("Insert Picture");
    request.filter = QLatin1String(ClipboardPictureFilter);
    request.filterIndex = 1;
    // Here cancelError is not set, so Cancel comes back as a missing path and is tested below
    // instead of caught.
    const std::optional<QString> path = ui::openFileDialog(request);
    // Made once the dialog has closed and kept to the end of the method, so it spans loading and
    // pasting.
    const ui::Hourglass hourglass;
    if (!path || path->isEmpty())
        return;
    try {
        // Loaded before the clipboard is touched, so a file that cannot be read leaves the user's
        // clipboard as it was. After a successful load the picture replaces what the clipboard
        // held.
        const QImage picture = loadPicture(*path);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setImage(picture);
        txtInterpretation->pasteFromClipboard();
    } catch (const rt::RuntimeError &e) {
        ui::msgBox(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()), ui::Critical,
                   QStringLiteral("iQ Picture Error!"));
    }
}

void ResultEditor::open_Click()
{
    try {
        ui::FileRequest request;
        // Makes Cancel an error that showCommandError drops, so the document stays as it is and no
        // message appears.
        request.cancelError = true;
        request.flags = HideReadOnly | FileMustExist;
        request.defaultExt = QStringLiteral("rtf");
        request.filter = QLatin1String(DocumentFilter);
        txtInterpretation->LoadFile(*ui::openFileDialog(request), RichTextBox::RtfFile);
    } catch (const rt::RuntimeError &e) {
        showCommandError(e, QStringLiteral("Open Error"));
    }
}

void ResultEditor::mnuSaveas_Click()
{
    try {
        ui::FileRequest request;
        request.cancelError = true;
        request.flags = OverwritePrompt | PathMustExist;
        request.defaultExt = QStringLiteral("rtf");
        request.filter = QLatin1String(DocumentFilter);
        // The window's caption after its fixed beginning ("Result Entry ") names the patient.
        request.fileName = window()->windowTitle().mid(13);
        const QString path = *ui::saveFileDialog(request);
        // The ending of the chosen name decides the format, not the filter picked in the dialog:
        // "report.rtf" keeps the formatting, "report.txt" is written as plain text.
        const bool rich = path.right(4) == QLatin1String(".rtf");
        txtInterpretation->SaveFile(path, rich ? RichTextBox::RtfFile : RichTextBox::TextFile);
    } catch (const rt::RuntimeError &e) {
        showCommandError(e, QStringLiteral("Save As Error"));
    }
}

void ResultEditor::txtInterpretation_SelChange()
{
    try {
        const int line = txtInterpretation->SelStartLine();
        // Asked for again at each change, so the revenue code set at that moment decides. A
        // setting that is no number throws here, before either label is touched.
        const int perPage = pageindicator::linesPerPage(variant, propRevenueID);
        // Cleared before the page is worked out: with 0 lines per page pageOfLine throws, and an
        // empty label then stands beside the message instead of an outdated page.
        lblPageNum->clear();
        lblPageNum->setText(QString::number(pageindicator::pageOfLine(line, perPage)));
        lblLineBreaks->setText(QString::number(line));
    } catch (const rt::RuntimeError &e) {
        ui::msgBox(e.description(), ui::Information, QLatin1String(errors::ErrorTitle));
    }
}

void ResultEditor::Label38_DblClick()
{
    if (variant.pageLabelMessages)
        ui::msgBox(QStringLiteral("Please contact IT Department for template, page, formattin settings."),
                   ui::Information, QLatin1String(errors::ErrorTitle));
}

void ResultEditor::lblPageNum_DblClick()
{
    if (variant.pageLabelMessages)
        ui::msgBox(QStringLiteral("Please contact IT Department for result template settings."), ui::Information,
                   QLatin1String(errors::ErrorTitle));
}

void ResultEditor::cmdInsert_Click()
{
    ui::showModal(ui::form<frmTables>());
    // The form hands its answers over through a shared object, so they are read straight after it
    // closes. A cancelled form ends the command before RTFTable or the text is changed.
    const core::TableHandOver &answers = core::tableHandOver();
    if (answers.TableCancelled)
        return;
    // Noted before the insertion, which can move the caret; the first cell is counted from here.
    const int caret = txtInterpretation->SelStart();
    // The number of columns is set before the widths, because Column(i) below refers to one of
    // these columns.
    RTFTable.setColumns(answers.TableColumns);
    RTFTable.setRows(answers.TableRows);
    RTFTable.isCentered = answers.TableCentered;
    // Guards both sides: with 4 columns and 3 widths only columns 1 to 3 are set, and widths
    // beyond the last column are ignored.
    const int widths = std::min(int(answers.TableColumns), int(answers.TableColumnWidths.size()));
    // Columns count from 1 and the list of widths from 0, hence the i - 1.
    for (int i = 1; i <= widths; ++i)
        RTFTable.Column(i)->xWidth = rt::CLng(answers.TableColumnWidths[size_t(i - 1)]);
    {
        // The block bounds the freeze, so painting resumes once the caret stands in the first cell
        // and the editor has the focus.
        const PaintFreeze frozen(txtInterpretation);
        RTFTable.InsertTable(*txtInterpretation);
        // Past the line end before the table: the first cell.
        txtInterpretation->setSelStart(caret + 2);
        txtInterpretation->setFocus();
    }
}

void ResultEditor::cmdDictate_Click()
{
    // The caption doubles as the state: "Dictate" means idle and "Stop" means listening. Changing
    // either text means changing it in SetDictationState and in the comparisons here together.
    const QString caption = cmdDictate->text();
    try {
        if (caption == QLatin1String("Dictate")) {
            if (!RecoContext) {
                // Context and grammar are built in local variables and moved to the members only
                // when each step has succeeded. If one throws, the members stay empty and the next
                // press starts afresh. Later presses reuse the pair.
                std::unique_ptr<dictation::RecoContext> context = dictation::createContext();
                std::unique_ptr<dictation::Grammar> grammar = context->CreateGrammar(1);
                grammar->DictationLoad();
                ui::connect(context.get(), &dictation::RecoContext::Recognition, this,
                            &ResultEditor::RecoContext_Recognition);
                RecoContext = std::move(context);
                DictationGrammar = std::move(grammar);
            }
            // The caption follows only after this call, so if it throws, the button still offers
            // "Dictate".
            DictationGrammar->DictationSetState(true);
            SetDictationState(true);
        } else if (caption == QLatin1String("Stop")) {
            DictationGrammar->DictationSetState(false);
            SetDictationState(false);
        }
    } catch (const dictation::Error &e) {
        ui::msgBox(QString::fromStdString(e.what()), ui::Ok);
    }
}

void ResultEditor::RecoContext_Recognition(const QString &phrase)
{
    // The phrase goes in where the caret stands, in the format typed there, so the rest of the
    // document (formats, tables, pictures) stays as it is.
    QTextCursor cursor = txtInterpretation->textCursor();
    // Collapses the selection to its start without deleting it, so the phrase goes in before
    // selected text and does not replace it.
    cursor.setPosition(cursor.selectionStart());
    // The leading space parts the phrase from the word before it: "lung" dictated after "left"
    // gives "left lung".
    cursor.insertText(QLatin1Char(' ') + phrase);
    // The inserting cursor now stands behind the phrase; handing it to the box moves the visible
    // caret there, so the next phrase follows on.
    txtInterpretation->setTextCursor(cursor);
}

void ResultEditor::SetDictationState(bool on)
{
    cmdDictate->setText(on ? QStringLiteral("Stop") : QStringLiteral("Dictate"));
}
