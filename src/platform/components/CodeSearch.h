#pragma once
#include "platform/components/clsCodeSearch.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Searchlet {

// One item a code search offers: its code and what the list shows of it.
struct CodeItem
{
    QString code;
    QString description;
};

// The code search over the hospital's catalogues, through the program's current connection at
// each use. An exact code (case ignored) is taken with no list; otherwise the items whose code or
// description holds the text: one is taken, several are offered in the component's own pick
// list, none is no match and no message. The text is matched as it is typed: "'", "%" and "_"
// match themselves. A record is filled only when an item is taken and kept until the next one of
// its kind; an item whose row is gone when it is read is no match (false, the record as it was).
class CodeSearch final : public clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(QString &criteria, int kind) override;

private:
    // Reads the item's row into the record of its kind; false when the row is gone.
    bool fill(int kind, const QString &code);
};

// The code search's pick list: the items that matched, a search box that narrows them, Select
// and Cancel. Chosen is the row of Items picked, or -1 when the list was closed without a choice.
class CodePickList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit CodePickList(QWidget *parent = nullptr);

    std::vector<CodeItem> Items;
    int Chosen = -1;

    void Form_Load() override;
    void txtSearch_Change();
    void cmdSelect_Click();

    QLineEdit *txtSearch = nullptr;
    QTableWidget *grdList = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildUi();
    void connectSignals();
};

} // namespace Searchlet
