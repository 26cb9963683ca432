#pragma once
#include "core/State.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <functional>
#include <vector>

class FlexGrid;
class QFrame;
class QLabel;
class QRadioButton;
class RichTextBox;
namespace db { class Recordset; }

namespace results {

// What the two look-back windows share: a heading band, up to eleven department options, the
// list on the left and the locked text of the chosen row beside it. Esc closes.
class ResultListWindow : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    // The department of the result window that opens this one, by its revenue code: the window
    // works for it, with its setup record, not for whatever department is current.
    QString RevenueID;

    QFrame *shapeHeader = nullptr;
    QLabel *lblViewResult = nullptr;
    std::vector<QRadioButton *> optDepartment;   // 1 to 11; element 0 is null
    QFrame *ShapeGrid = nullptr;
    FlexGrid *grdList = nullptr;
    QLabel *lblNumRows = nullptr;
    QFrame *ShapeInterpretation = nullptr;
    RichTextBox *txtInterpretation = nullptr;

protected:
    ResultListWindow(const QString &heading, QWidget *parent);

    // With unified sections: the colours and one option per active department of the user (up
    // to the first empty slot, eleven at most), the option of RevenueID chosen without running
    // its click. Without them no option shows. The chosen option, or null.
    QRadioButton *fillDepartments();
    // The rows bound to the list, or with none the columns alone, the list emptied to `emptyRows`
    // rows with none of them current; then every column hidden but the (column, twips) pairs
    // given, and the text emptied.
    void showList(const db::Recordset &rs, int emptyRows, std::initializer_list<std::pair<int, int>> widths);
    // The stored text of the first row (Interpretation) shown as rich text; no row keeps the
    // text that was shown.
    void showStoredText(const db::Recordset &rs);
    // Runs a reading step; a failure shows its text and leaves the window as it was.
    void reading(const std::function<void()> &step);

    void keyPressEvent(QKeyEvent *event) override;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};

} // namespace results
