#pragma once
#include <QTextEdit>
#include <optional>
#include <utility>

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
    // Moves the caret and drops the selection, as the old control did.
    void setSelStart(int start);
    // Selects from SelStart on. Qt widens a selection that crosses a table's edge to whole
    // cells; the box still answers SelStart, SelLength and SelText with the characters chosen
    // until the user moves the selection.
    void setSelLength(int length);

Q_SIGNALS:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::pair<int, int> selection() const;  // start and length in the plain text
    void select(int start, int length);

    struct Chosen { int anchor, position, start, length; };
    std::optional<Chosen> chosen;
};
