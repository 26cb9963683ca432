#pragma once
#include <QString>
#include <array>
#include <memory>

class QTextDocument;

namespace printing {

// The printed result's blocks as the result window holds them, nothing on screen: eleven rich
// text documents under the names the page layout places them by, and the flowing body (the
// editor's document, which the window owns). A box is replaced whole at each assignment and
// kept until the next.
class ResultPrintBoxes
{
public:
    enum Box { RichTextBox2 = 2, RichTextBox3, RichTextBox4, RichTextBox5, RichTextBox6, RichTextBox7,
               RichTextBox8, RichTextBox9, RichTextBox10, RichTextBox11, RichTextBox12 };
    static constexpr int First = RichTextBox2;
    static constexpr int Last = RichTextBox12;

    ResultPrintBoxes();
    ~ResultPrintBoxes();
    ResultPrintBoxes(const ResultPrintBoxes &) = delete;
    ResultPrintBoxes &operator=(const ResultPrintBoxes &) = delete;

    // Reads the RTF text into the box, replacing what it held; an empty text empties it.
    void assign(Box box, const QString &rtf);
    const QTextDocument &box(Box box) const;
    // The RTF text last assigned, as given.
    const QString &rtf(Box box) const { return m_texts[std::size_t(box - First)]; }

    const QTextDocument *body = nullptr;

private:
    std::array<std::unique_ptr<QTextDocument>, Last - First + 1> m_boxes;
    std::array<QString, Last - First + 1> m_texts;
};

} // namespace printing
