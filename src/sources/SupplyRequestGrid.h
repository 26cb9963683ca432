#pragma once
#include "platform/types/Money.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class FlexGrid;
class FlexGridEditor;
class QLabel;

// Where the medicine and the supply request grids differ, as data.
struct SupplyRequestVariant
{
    QString location;              // the stock location of the items and of the quantity check
    QString listTitle;             // the drug list's title
    QString revenue;               // the kind of the log-book lines ("PH" medicines, "CS" supplies)
    int descriptionExtra = 0;      // twips added to Item Description's width
    bool showsFrequency = true;    // false: Freq. has no width and is never edited
    int amountWidth = 1;           // the hidden Amount's width
    bool completeNeedsFrequency = true;
    bool zeroQuantityEmpties = true;
    bool deletesFromEditor = true; // F3 while the editor has the focus
    bool listStockByOnHand = true; // the list route's stock test: stock at the location, or the
                                   // item's stock only while the department allows no zero stock
    bool framed = false;           // the grid sits in the frame "Item List"
    bool priceInAndOut = false;    // Amount the in-patient price, column 8 the out-patient one,
                                   // as the component gives them; else one price "0.00" in both

    // The window around the grid.
    QString formName;              // in the user-action log: "Open <formName> Form; "
    bool trimsConfinedName = true; // the in-patient search gets the name trimmed, else as typed
    bool checksAccount = false;    // cash basis and a closed account refuse the patient
    bool opdByTypedName = false;   // the out-patient look-up starts from the name, else the list
    bool logsSaveAfterCommit = false;
    bool deleteAsksAdministratorFirst = false;

    static const SupplyRequestVariant &pharmacy();
    static const SupplyRequestVariant &supply();
};

// The patient the window found: the number items are looked up and priced for, and whether the
// supplies are priced at out-patient prices.
struct RequestPatient
{
    QString idNum;
    bool outPatient = false;
};

// The medicine and supply request grid of the ward request windows: one line per item, the text
// box floating over the current cell taking all typing, the prompt label. Columns: 0 #, 1 Code,
// 2 Item Description, 3 Freq., 4 Quantity, 5 Amount, 6 Remarks, 7 a flag sent with the line,
// 8 the line's unit price. The box writes a cell only when Enter accepts it, so a refused entry
// leaves the line as it was. The window connects its events to these steps.
class SupplyRequestGrid
{
public:
    static constexpr int Columns = 9;
    enum Column { Number, Code, Description, Frequency, Quantity, Amount, Remarks, Flag, UnitPrice };

    SupplyRequestGrid(const SupplyRequestVariant &variant, FlexGrid &grid, FlexGridEditor &editor, QLabel &message,
                      std::function<RequestPatient()> patient);
    ~SupplyRequestGrid();
    SupplyRequestGrid(const SupplyRequestGrid &) = delete;
    SupplyRequestGrid &operator=(const SupplyRequestGrid &) = delete;

    // The header, the widths for the grid's width, one line numbered 1, the editor on its Code.
    void setUp();
    // The widths in twips of columns 0 to 8 for a grid `gridWidth` twips wide, whose Freq. column
    // the header made `frequencyWidth` wide.
    static std::array<int, Columns> widths(const SupplyRequestVariant &variant, int gridWidth, int frequencyWidth);
    // The editor's maximum length over a column; 0 is no limit.
    static int maxLength(int col);

    void PutTextBox(int col, int row);
    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int row);
    bool Check_Code(const QString &code) const;
    bool QualifiedRow(int row) const;
    // Whether any line holds an entry: its code was looked up and priced for the patient found.
    bool HasEntries() const;
    int LineCount() const;
    // The Delete button's removal of a line: the only line is emptied (cells 1 to 8), a later
    // one removed; the lines are numbered again.
    void removeLine(int row);
    // Every line's number cell 1, 2, 3... in grid order.
    void renumber();

    void EnterCell();
    void LeaveCell();
    void editorChanged();
    void editorGotFocus();
    void editorKeyDown(int key);
    void editorKeyPress(int *keyAscii);
    // F3 reaching the window, from the editor or with the window focused.
    void windowKeyDown(int key);

    // A line's quantity as its save and Enter check it: a whole number from 1 to the largest the
    // settings allow, else the refusal naming the line.
    std::optional<QString> quantityRefusal(int row, const QString &text) const;
    // What a line is charged: its unit price for the patient times its whole quantity; none while
    // the quantity is refused.
    std::optional<Money> lineAmount(int row) const;

    // The prompts of the label.
    static const QString ItemPrompt;

private:
    // Enter on the current cell; false when it was refused (the cursor stays, having said why).
    bool enter();
    // A command of the window takes the cell being typed in as its Enter would.
    bool endForCommand();
    bool pick(const QString &typed);
    bool dosage(const QString &typed);
    bool quantity(const QString &typed);
    Money unitPrice(int row) const;
    void placeEditor();

    const SupplyRequestVariant &m_variant;
    FlexGrid &m_grid;
    FlexGridEditor &m_editor;
    QLabel &m_message;
    std::function<RequestPatient()> m_patient;
    std::set<int> m_exempt;
    std::vector<Money> m_inPatientPrice;     // per grid row: a supply line's in-patient unit price
    bool m_f3FromEditor = false;
    // The clerk typed in the box since it came to its cell (the program's own texts are not typing).
    bool m_typed = false;
    QMetaObject::Connection m_typing;
};
