#pragma once
#include <QColor>
#include <QTextEdit>
#include <optional>
#include <utility>

class QImage;

// The rich-text box of result entry: a QTextEdit speaking the old control's vocabulary. TextRTF
// is the document as RTF (through platform/rtf), Text its plain text; SelStart, SelLength and
// SelText count in that plain text, so offsets agree with rtf::PlainText whatever tables and
// pictures the document holds. Locked refuses every change by the user while the caret and the
// selection still move.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    QString TextRTF() const;
    // Replaces the document; the caret stands at the start and nothing is left to undo.
    void setTextRTF(const QString &rtf);
    QString Text() const;

    bool Locked() const;
    void setLocked(bool locked);

    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    // Replaces the selection by the text, which takes the format of the selection's first
    // character; the caret stands after it.
    void setSelText(const QString &text);
    // Moves the caret and drops the selection, as the old control did.
    void setSelStart(int start);
    // Selects from SelStart on. Qt widens a selection that crosses a table's edge to whole
    // cells; the box still answers SelStart, SelLength and SelText with the characters chosen
    // until the user moves the selection.
    void setSelLength(int length);

    // The selection's character and paragraph properties. Each reads nullopt ("mixed") when it
    // differs over the selection; without a selection they are those of the text typed next.
    // Setting one applies it to the whole selection (or to what is typed next).
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;  // points
    void setSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QColor> SelColor() const;
    void setSelColor(const QColor &color);
    // Raised (positive) or lowered (negative) by this many twips; 0 on the base line.
    std::optional<int> SelCharOffset() const;
    void setSelCharOffset(int twips);
    // Of the paragraphs the selection touches.
    enum Alignment { Left = 0, Right = 1, Center = 2 };
    std::optional<int> SelAlignment() const;
    void setSelAlignment(int alignment);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);

    // The index, from 0 over the whole document, of the displayed line holding the character at
    // a plain-text offset. Lines are counted as they are laid out at the box's width; the cells
    // of a table row share their lines.
    int GetLineFromChar(int offset) const;
    // GetLineFromChar(SelStart()), which in a document without tables costs the blocks above the
    // selection and not a reading of the whole text: the editor asks it at every caret move.
    int SelStartLine() const;

    // Files. Loading replaces the document: as RTF a file must hold RTF (else error 321, the
    // document kept), as text it is read as UTF-8. Errors are rt::RuntimeError: 53 no such file,
    // 75 a file that cannot be read or written.
    enum FileType { RtfFile = 0, TextFile = 1 };
    void LoadFile(const QString &path, FileType type = RtfFile);
    void SaveFile(const QString &path, FileType type = RtfFile) const;

    // The most characters the box takes from a paste, a drop, a file or a typed key (0, as made:
    // no limit). One that would make the text longer is refused with a message naming the limit,
    // and the text stays as it was.
    void setMaximumLength(int characters) { mostCharacters = characters; }
    int maximumLength() const { return mostCharacters; }

    // Embeds a picture at the caret, replacing the selection, at its own size.
    void insertPicture(const QImage &image);
    // Pastes the clipboard at the caret as the box's own paste does; a picture on the clipboard
    // is embedded.
    void pasteFromClipboard();

Q_SIGNALS:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::pair<int, int> selection() const;  // start and length in the plain text
    template <class T, class Read> std::optional<T> common(Read read) const;
    template <class T, class Read> std::optional<T> commonOfBlocks(Read read) const;
    void mergeChars(const QTextCharFormat &format);
    void select(int start, int length);
    int lineOfPosition(int position) const;
    bool takes(qsizetype added, qsizetype replaced, const QString &what) const;

    struct Chosen { int anchor, position, start, length; };
    std::optional<Chosen> chosen;
    int mostCharacters = 0;
};
