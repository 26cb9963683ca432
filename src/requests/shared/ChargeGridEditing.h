#pragma once
#include "pricing/ChargeField.h"

#include <QMetaObject>
#include <QString>
#include <functional>
#include <vector>

class FlexGrid;
class FlexGridEditor;
class QComboBox;
class QPushButton;

namespace pricing { class PricingEngine; class PricingHost; }

// What a window's editor does when it gains the focus on a column, as a table of its own.
struct FocusRule
{
    enum class Action {
        FillDepartment,          // an empty cell takes the session's department
        AmountOnlyCanEdit,       // moves on unless the line's Can Edit is "Y"
        ReaderOnOwnLine,         // an empty cell takes "0"; moves on from another department's line
        ReaderFeeOnOwnLine,      // moves on from another department's line or without a reader
        PFOnOwnLine,             // as the reader, for the professional-fee doctor
        PFFeeOnOwnLine,
        DepartmentWhileJustLoaded,  // as FillDepartment; moves on unless the department just loaded
        QuantityConfirmsFilmLine,   // an empty cell takes "1"; on a film ("A") line Enter acts at once
        QuantityOneWhenEmpty,       // an empty quantity takes "1"
        AmountByDepartmentForm,     // CT: moves on at Can Edit "Y"; other departments at "N"
        ReaderOutsideYUTA,          // as ReaderOnOwnLine, but the cell takes "0" only outside YUTA
    };
    pricing::ChargeField field;
    Action action;
};

// A window's rules of the in-cell editing, as data; the in-patient window's are the reference.
struct ChargeGridEditingRules
{
    std::vector<FocusRule> focus;
    // Enter in Code refuses a code already on another line before any look-up.
    bool checksCodeOnEnter = true;
    // Enter in Price: the line's amount, or Price closed, Amount opened and Quantity "1".
    // Or the line's amount only on a line of the session's department (a fee typed on another
    // line is its own amount). Or Amount := Price x Quantity (1 when empty), the row amount on a
    // line of the session's department, then the totals.
    enum class PriceEnter { RowAmount, OpensAmount, RowAmountOnOwnLine, AmountThenTotals } priceEnter = PriceEnter::RowAmount;
    // Enter in Amount: Price x Quantity, or the typed amount kept unless it reads as zero.
    enum class AmountEnter { PriceTimesQuantity, TypedUnlessZero } amountEnter = AmountEnter::PriceTimesQuantity;
    // Enter in Quantity: an empty or zero quantity takes "1" first.
    bool quantityEnterTakesOne = true;
    // Entering the Price cell while it is closed opens it when the exam's price is not fixed.
    bool priceOpenUnlessFixed = false;
    // Up and Down move between lines; any other key in the Department cell empties the line, so a
    // line whose department is retyped starts afresh.
    bool arrowsAndDepartmentKeys = false;
    // The quantity stock check: a warning before Enter, or the check that empties the line for
    // another code.
    // Or, on Enter, the inventory's quantity on hand: a larger quantity is emptied and the cursor
    // stays.
    enum class StockCheck { Warning, EmptiesLine, OnHandOnEnter } stockCheck = StockCheck::Warning;
    // "Stat" chosen in the request type reads the department's mark-up option first.
    bool statLoadsMarkUpOptions = false;
    // Entering a cell: the Price of a line whose price may be typed ("Y") is passed over; the
    // mark-ups are read again, or the total shown.
    bool passesPriceOfCanEditLine = false;
    bool marksUpOnEnter = true;
    bool totalsOnEnter = false;
    // The department column is made enterable and a look-up at every placing, change and focus.
    bool forcesDepartmentColumn = true;
    // Placing the editor on an empty Quantity writes "1".
    bool placingFillsQuantity = true;
    // The film cell of a line without films keeps the cursor for a ward request; else only when
    // the window serves a cash, ward and scheduled request at once.
    bool filmCellStaysForWardRequest = true;
    // The editor is placed only on an enabled grid; the request type always shows "Routine".
    bool editorOnEnabledGridOnly = false;
    bool typeShowsRoutine = false;
    // Every keystroke in the editor recomputes the totals.
    bool totalOnChange = true;
    // "Exam already selected." on Enter in Code also empties the line's Quantity.
    bool codeRefusalEmptiesQuantity = false;
    static const ChargeGridEditingRules &inPatient();
    static const ChargeGridEditingRules &assessment();
    static const ChargeGridEditingRules &outPatient();
    static const ChargeGridEditingRules &chargeAccount();
};

// The in-cell editing the request windows' charge grids share: where the editors are placed,
// what each key does, and when the window's pricing engine is called. The window keeps its
// controls and connects their events to these steps; each step runs once per move, called by
// the code that moves.
class ChargeGridEditing
{
public:
    ChargeGridEditing(FlexGrid &grid, FlexGridEditor &editor, QComboBox &type, QPushButton &film,
                      pricing::PricingEngine &engine, pricing::PricingHost &host, const ChargeGridEditingRules &rules);
    // A grid without a request-type column.
    ChargeGridEditing(FlexGrid &grid, FlexGridEditor &editor, QPushButton &film, pricing::PricingEngine &engine,
                      pricing::PricingHost &host, const ChargeGridEditingRules &rules);

    ~ChargeGridEditing();
    ChargeGridEditing(const ChargeGridEditing &) = delete;
    ChargeGridEditing &operator=(const ChargeGridEditing &) = delete;

    // Where the focus goes instead of the editor it opens: the hook gives it to a box the clerk
    // must fill first and answers true, or answers false.
    void setFocusFirst(std::function<bool()> hook) { m_focusFirst = std::move(hook); }

    // Placing the editor on the current cell (the grid's cell entry and click).
    void EnterCell();
    // A click on the grid: on the cell the cursor stands on already, which raises no cell entry,
    // with no editor over it, the cell is entered as a move there enters it (a click that moved
    // the cursor entered the new cell already). Connected to the grid by this class, for every
    // window that edits with it.
    void gridClicked();
    // Hiding the editors.
    void LeaveCell();
    // Hide the editors, the engine's move, the editor placed on the new cell.
    void moveOn();

    void editorChanged();
    void editorGotFocus();
    // The stock warning before Enter in Quantity.
    void editorKeyDown(int key);
    void editorKeyPress(int *keyAscii);
    // The editor is left: false when the quantity fails the stock check and the editor must stay.
    bool editorValidate();
    void typeChanged();
    void typeKeyPress(int *keyAscii);
    // The double click on a ward request's line: asked, the line's request is cancelled under
    // the visit or admission `number`. True when it was, and the window closes.
    bool revokeWardLine(const QString &number);

private:
    void openDepartmentColumn();
    void applyKeyFilter();
    int column(pricing::ChargeField field) const;
    bool isColumn(pricing::ChargeField field) const;
    void enter();
    void lookUpOrMoveOn();
    bool quantityInStock(bool resetting);
    bool quantityOnHand();
    // A quantity typed beyond the bounds of a line is refused as Enter takes it: the message,
    // then the line as it was when the editor came to the cell, its amount included.
    bool quantityWithinBounds();
    // Enter in the Department cell of a line that holds a code, with another department typed:
    // the line is chosen again there (its code looked up in it), or, a code not there or a
    // department not found, "Invalid Code" and the line as it was. False when the line held no
    // code or kept its department, for Enter's ordinary course.
    bool codedLineChosenAgain();
    // The department typed over a coded line's, or a reader or professional-fee doctor typed over
    // a line's, and never entered goes back when the editor leaves: they change only by their
    // look-ups.
    void lookUpCellPutBack();
    // The Price or Quantity cell the editor was on is left without Enter (a click elsewhere, a
    // save): a text typed there is priced as Enter prices it, so the line's amount and the total
    // show what a save charges. Nothing is computed when the cell and the line's amount stand.
    void linePricedOnLeaving();
    // The editor left for a command (a save) without Enter: the line as leaving the cell leaves
    // it, the editor showing the cell, so the save reads what the clerk will see after it.
    void editorLeft();
    // A save ends the cell being typed in as its Enter would (FlexGridEditor::endForCommand):
    // false when that Enter was refused. A cell as the cursor came to it is only left.
    bool endForCommand();
    // Tab or a click took the keyboard from the editor, which stays over its cell: the line and
    // the total show what it holds.
    void editorLeftByUser();
    void attachToEditor();
    // An amount cell (a price, a fee, an amount) is read and bounded at its Enter as the save
    // reads and bounds it: refused, the message names the line and the cell and the line is put
    // back as it was; taken, the cell shows the amount read ("1,500" becomes "1500.00").
    bool amountWithinBounds();
    void putLineBack(int row);
    void moveToRow(int row);

    FlexGrid &m_grid;
    FlexGridEditor &m_editor;
    QComboBox *m_type;
    QPushButton &m_film;
    pricing::PricingEngine &m_engine;
    pricing::PricingHost &m_host;
    const ChargeGridEditingRules &m_rules;
    bool m_checkingStock = false;
    bool m_lookingUp = false;
    std::function<bool()> m_focusFirst;
    // The line's cells when the editor came to its Quantity, an amount cell or its Department:
    // what a refused cell or department restores.
    int m_lineBeforeRow = -1;
    int m_lineBeforeCol = -1;
    std::vector<QString> m_lineBefore;
    QMetaObject::Connection m_left;
    QMetaObject::Connection m_leftByUser;
    QMetaObject::Connection m_clicked;
    // The cell the editor was last placed on and its text then.
    int m_placedRow = -1;
    int m_placedCol = -1;
    QString m_placedText;
};
