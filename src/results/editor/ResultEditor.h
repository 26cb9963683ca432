#pragma once
#include "results/editor/EditorVariant.h"
#include "results/editor/clsRTFtable.h"

#include <QWidget>
#include <memory>
#include <tuple>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class RichTextBox;
class asRuler1;

namespace dictation {
class Grammar;
class RecoContext;
}

// The rich-text editor of results and of result templates: the box txtInterpretation with its
// formatting toolbar, its picture, file and font commands and the page and line indicators. The
// result window and the template master window each hold one; an EditorVariant says where they
// differ. The operations keep the names the windows gave them; the host window lays out the
// controls it does not take from here (cmdInsertImage, the "&File" menu or the file buttons).
class ResultEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ResultEditor(const EditorVariant &variant, QWidget *parent = nullptr);
    ~ResultEditor() override;

    // The request's revenue code, which chooses the lines per page; the host writes it.
    QString propRevenueID;

    RichTextBox *txtInterpretation = nullptr;
    QToolBar *tbrFormatting = nullptr;
    QLabel *Label38 = nullptr;
    QLabel *lblPageNum = nullptr;
    QLabel *lblLineBreaks = nullptr;
    QPushButton *cmdInsert = nullptr;  // "&Insert Table"
    // The window's table builder, kept for the window's life.
    clsRTFtable RTFTable;
    // Result window only (nullptr in the template window).
    asRuler1 *asRuler11 = nullptr;
    QPushButton *cmdDictate = nullptr;
    // Made at the first switch-on and kept for the window's life.
    std::unique_ptr<dictation::RecoContext> RecoContext;
    std::unique_ptr<dictation::Grammar> DictationGrammar;
    QPushButton *cmdInsertImage = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSaveas = nullptr;
    // Template window only.
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdSaveas = nullptr;

    // The toolbar's keys, in their order on the bar.
    static const QStringList &ButtonKeys();
    QToolButton *button(const QString &key) const;
    // The bar's items by position, counting separators, from 1 (1 "Font", 2 a separator, 3
    // "Bold", ... 15 "Bullets", 16 a separator), as the result window's variants address them.
    QAction *buttonAt(int position) const;
    void setButtonEnabled(int position, bool enabled);

    void tbrFormatting_ButtonClick(const QString &key);
    void ChooseEditorFont();
    void SelectBold();
    void SelectItalic();
    void SelectUnderline();
    void SelectBullets();
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();
    void SelectColor();
    void SelectLowercase();
    void SelectUppercase();
    void SelectSubscript();
    void SelectSuperscript();
    void InsertPicture();
    void cmdInsertImage_Click();
    void open_Click();
    void mnuSaveas_Click();
    void txtInterpretation_SelChange();
    void cmdInsert_Click();
    void cmdDictate_Click();
    void RecoContext_Recognition(const QString &phrase);
    void SetDictationState(bool on);
    void Label38_DblClick();
    void lblPageNum_DblClick();

Q_SIGNALS:
    // A click in the editor; the result window closes its floating panels on it.
    void Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void toggle(const QString &key, std::optional<bool> (RichTextBox::*read)() const,
                void (RichTextBox::*write)(bool));
    void align(const QString &key, int alignment);
    void changeCase(bool upper);
    void offsetCharacters(int sign);
    void selectionMoved();

    EditorVariant variant;
    std::tuple<int, int, int> lastSelection{-1, -1, -1};  // anchor, caret, document revision
};
