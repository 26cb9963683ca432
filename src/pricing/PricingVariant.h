#pragma once
#include "pricing/ChargeLineLayout.h"
#include "pricing/ConditionVariant.h"
#include "pricing/MarkupVariant.h"
#include "pricing/Totals.h"

#include <QString>
#include <utility>
#include <vector>

namespace pricing {

// A change of entry flags that a cursor move makes when the current line is of a kind.
struct FlagRule
{
    enum class When {
        Always,
        CanEditYes,             // "Y" in the line's Can Edit
        CanEditOther,
        DepartmentC2,
        DepartmentOther,        // any department but "C2"
        DoctorFeeDepartment,    // "RD", "MD", "SN", "RS"
        CurrentDepartment,      // the session's department
        NotCurrentDepartment,
    };
    When when;
    std::vector<std::pair<ChargeField, bool>> locks;   // field, locked
};

// How Enter in a look-up column and the cursor's moves differ from window to window.
struct CodeEntryVariant
{
    // Department column: a valid code switches the session's department and tests the patient's
    // clearance for it; the revenue look-up loads the department's setup.
    bool switchesOnDepartmentCode = true;
    bool revenueLoadsSetup = true;

    // Code column.
    bool locksQuantityOnCode = true;
    enum class Switch { LineDepartment, Argument, ArgumentThenSetup } codeSwitch = Switch::LineDepartment;
    bool lineRevenueBeforeSetupCheck = true;    // else just before the exam look-up
    bool checksCode = true;                     // Check_Code here, not in the window's key handler
    enum class Stock { AboveZeroOrLookAgain, ZeroOrMoreOrMessage, None } stock = Stock::AboveZeroOrLookAgain;
    // The flags a doctor-fee line's move puts back (Price is opened, Quantity skipped for it).
    std::vector<ChargeField> doctorRestored = {ChargeField::Price, ChargeField::Quantity, ChargeField::Amount};
    struct ExamFound
    {
        bool locksPriceQuantityAmount = false;  // before the move
        bool quantityFromOpen = true;           // Quantity locked when it may not be typed
        bool quantityOne = true;
        bool amountBeforeMove = false;          // Amount := Price x Quantity
        bool marksUpLine = false;               // then the conditions in force on it, and the total
        std::vector<ChargeField> restored = {ChargeField::Price, ChargeField::Amount};
        bool unlocksQuantity = true;            // after the move
        bool rowAmount = true;                  // ComputeRowAmount after the move
    } examFound;
    // After the exam look-up: the row amount when nothing was found, the row amount in every case,
    // or the charge counter of a free item.
    enum class AfterExam { RowAmountOnFailure, RowAmount, ChargeCounter, Nothing } afterExam = AfterExam::RowAmountOnFailure;
    // After a doctor-fee or supply code: Amount := Price x Quantity on the line the cursor is on.
    // An exam line keeps the amount its surcharges gave it.
    bool amountAfterCode = false;

    // Doctor columns.
    bool yutaEmptiesReader = true;
    bool readerNotFoundMessage = false;
    bool pfCellZeroFirst = false;

    // Cursor moves.
    bool clearanceTestAtQOVA = true;
    std::vector<FlagRule> moveRules = {
        {FlagRule::When::CanEditYes, {{ChargeField::Amount, true}, {ChargeField::Price, true}}},
        {FlagRule::When::DepartmentC2, {{ChargeField::Price, false}}},
        {FlagRule::When::DoctorFeeDepartment, {{ChargeField::Price, false}}},
        {FlagRule::When::CurrentDepartment, {{ChargeField::Quantity, false}, {ChargeField::Amount, false}}},
    };
    // Column 1 of the line after an exam of the department, with film stock cards on.
    enum class FilmStep { ReloadSupplies, DefaultFilm } filmStep = FilmStep::ReloadSupplies;

    // ComputeRowAmount.
    bool amountOnlyWithQuantity = true;
    bool scalesDiscount = false;                // discount and net amount times Quantity
    bool rowAmountMarksUp = false;              // InitMarkUps before the total
};

// Everything in which one request window's pricing differs from another's, as data: the
// engine holds the rules, each window hands it its variant.
struct PricingVariant
{
    QString name;
    LayoutPlan layout;
    MarkupVariant markup;
    ConditionVariant conditions;
    std::vector<TotalSum> totals;
    // The total of the lines and their reader's fees (no command of a window runs it).
    std::vector<TotalSum> totalsWithReaderFee = {{TotalBox::Total, {ChargeField::Amount, ChargeField::ReaderFee}, true}};
    // The total with fees is its own sum of every line's amount and fees, written into the total
    // box alone (else it is the window's total).
    bool totalWithFeesIntoTotalBox = false;
    bool specializedRates = false;      // the special HMO rates of a loaded request
    // Which price chain an exam code goes through: the request windows' (nurse amounts, HMO and
    // company rates, clearance), the cash assessment's (the patient type's cash rates) or the
    // charge-account window's, or the out-patient window's (business class, ER and HMO rates of the
    // visit).
    enum class ExamChain { Request, CashAssessment, ChargeAccount, OutPatient } examChain = ExamChain::Request;

    // A doctor-fee line as the doctor's look-up writes it.
    struct DoctorFee
    {
        QString prefix = QStringLiteral("DR. ");   // before "last name, first name"
        bool searchMode = false;                   // the code search's SearchMode is set first
        bool clearsAmount = true;
        bool writesCanEdit = true;                 // "Y": the fee is typed into Price
    } doctorFee;

    CodeEntryVariant codeEntry;
};

// The in-patient window's variant is the reference; the others are written as their
// differences from it (src/pricing/variants/).
const PricingVariant &inPatientVariant();
const PricingVariant &outPatientVariant();
const PricingVariant &assessmentVariant();
const PricingVariant &chargeAccountVariant();

} // namespace pricing
