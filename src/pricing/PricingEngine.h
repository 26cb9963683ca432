#pragma once
#include "pricing/ChargeLineLayout.h"
#include "pricing/EntryFlags.h"
#include "pricing/MarkupSettings.h"
#include "pricing/PricingHost.h"
#include "pricing/PricingPorts.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace pricing {

class ChargeGrid;
class ChargeLine;
class MarkupCalculator;
struct PricingVariant;

// The pricing of one request window's grid: its layout and entry flags, its surcharge settings
// and conditions, the surcharges and totals of its lines. The window owns one, resets it at
// every opening and calls it by the operations' names; the variant holds all that differs from
// window to window.
class PricingEngine
{
public:
    PricingEngine(const PricingVariant &variant, PricingHost &host, ChargeGrid &grid, PricingPorts ports = {});
    ~PricingEngine();
    PricingEngine(const PricingEngine &) = delete;
    PricingEngine &operator=(const PricingEngine &) = delete;

    // At every opening: the layout for the department's settings, its first entry flags, empty
    // surcharge settings, no condition known to hold.
    void reset(const LayoutSettings &settings);

    const PricingVariant &variant() const { return m_variant; }
    const ChargeLineLayout &layout() const { return m_layout; }
    EntryFlags &flags() { return m_flags; }
    MarkupSettings &settings() { return m_settings; }
    const MarkupSettings &settings() const { return m_settings; }
    bool BeyondRegHrsActive = false;

    // The given line (in-patient) or every line, then the totals.
    void InitMarkUps(int row);
    // The conditions in force marked up on one line only, then the total.
    void markUpLine(int row);
    void ClearMarkUps(int row);
    void ComputeAmountMarkup(int row);
    void ComputeHMarkUpLimit(int row);
    void ComputeBeyondRegHrsMarkUp(int row);
    void ComputeStatMarkUp(int row);
    void ComputeERPatientMarkUp(int row);
    void ComputeHolidayMarkUp(int row);
    void ComputePortable(int row);
    // Every line priced again, as a box's click runs it.
    void recomputeAll();
    // A line paid already (an O.R.'s line handed to the window): its amount stands as paid and
    // is never computed again from its price (a price that is the amount divided by the quantity
    // may be rounded), while its code and quantity stay those it was paid with.
    void carryPaidAmount(int row);
    // A line's amount as it is charged: computed from its price, quantity and the surcharges of
    // the conditions in force whenever one of them changes (a price, a fee or a quantity entered
    // or left, a box, a code found), then the totals. The cells then hold what a save writes: a
    // save reads them and prices nothing again. A line whose amount is the user's (Can Edit "Y",
    // a fee typed as the amount with no price, a paid line) and a line without a quantity (the
    // save's own test asks for it) keep theirs.
    void priceLine(int row);
    // Whether priceLine computes the line's amount (so an amount typed on it is replaced).
    bool pricesAmount(int row) const;
    // A condition box reports a change: the lines are priced again when its value really
    // changed since the engine last saw it, whoever changed it.
    void boxChanged(Box box);

    // While the department prices by company rates, the special HMO rate of the patient replaces
    // a line's price (the out-patient and charge-account windows).
    void InitSpecializedRates(const QString &idNum);
    void EvaluatedblAmount();

    // The department's surcharge settings and the conditions set when the window opens.
    void LoadMarkUpOptions();
    void GetMarkUps();
    void IsSunday();
    void ValidateHoliday();
    void ValidateTime();
    void ValidateStat();
    void ValidateER();
    void EvaluateMarkUps();
    // Ticks or unticks a box from code; its click action runs when its value changes.
    void setBox(Box box, bool ticked);

    void ComputeTotal();

    // The total with the fees: the same sum as ComputeTotal, or by the variant only the total box
    // and only while the current line holds a code.
    void ComputeTotalWithFees();
    // The in-patient total of the Amounts and reader's fees, and of the Amounts and both fees.
    void ComputeTotalWithReaderFee();
    void ComputeTotalWithDoctorFees();
    // The out-patient total, net and discount with both fees in the total and the net.
    void ComputeTotalAndNetWithFees();

    // Whether a line other than `row` holds the code under the department (both compared exactly).
    bool IsExamSelected(int row, const QString &code, const QString &department);
    // Whether a line before the entry line, other than the current one, holds the typed code
    // (trimmed) under the current line's department.
    bool Check_Code(const QString &code);
    // The one duplicate rule of every charging window, whichever way a code reaches the current
    // line (typed, picked from the code search's list, typed over a line that held another exam):
    // a code another line of the line's department holds is refused with "Exam already
    // selected.", and the line keeps nothing a total or a save could take (its exam, prices,
    // amount, surcharges and fees emptied, the total shown again, the editor placed afresh on the
    // emptied cell). AsTyped compares the typed text as Check_Code does, before any look-up;
    // AsFound the code as the look-up found it (or as typed where no look-up ran), as
    // IsExamSelected does. True when the code was refused.
    enum class Compared { AsTyped, AsFound };
    bool refusedAsSelected(const QString &code, Compared compared);

    // A doctor's code typed on a doctor-fee line: the doctor found by the code search becomes the
    // current line, whose fee the user types into Price. False leaves the line as it was.
    bool ValidateDoctorFee(QString &criteria);

    // The code typed on the current line becomes a priced exam or item of the line's department:
    // found by the code search, priced by the patient's and department's rules, its fees and
    // marks written. False leaves nothing chargeable on the line; a database error leaves the
    // line as it was.
    bool ValidateExams(QString &criteria);
    // Enter in a look-up column of the current line (the window's key handlers call it when the
    // column's ColumnLookup is set): a department code, an exam, supply or doctor-fee code, a
    // reader or a professional-fee doctor. `department` is column 1 of the line.
    void EnterGridCode(QString &criteria, QString &department);
    // The department code typed on the current line, as the revenue-code look-up finds it.
    bool ValidateRevenueCode(const QString &code);
    // A line that held `code` and was given another department (the department entered on it
    // already) is chosen again there: the code is looked up in that department as a code typed
    // on it is (an exam of the session's department, a doctor's fee, an item of a stocked
    // department by its number; no pick list) and the line filled. NotThere when the department
    // has no such code, having said nothing; Refused when the look-up said why itself.
    enum class ChosenAgain { Found, NotThere, Refused };
    ChosenAgain chooseLineAgain(const QString &code);
    // The cursor to the next cell the user may fill, appending a line past the last one.
    void MoveToNextCell();
    // Whether the department has cleared the admission's discharge already.
    bool IsDepartmentCleared(const QString &departmentCode);
    // Amount := Price x Quantity of the current line, then the totals.
    void ComputeRowAmount();
    // The reader and the professional-fee doctor of the current line ("0": none, no fee).
    bool ValidateReader(QString &criteria);
    bool ValidatePFDoctor(QString &criteria);
    QString GetPatientClass(const QString &hospNum);

    // The revenue of the request the window works on, as the last pricing copied it.
    const QString &requestRevenue() const { return m_requestRevenue; }

private:
    Conditions conditions() const;
    // False when the window was closed for want of a setup row.
    bool loadMarkUps(bool opening);
    MarkupData &markupData() const;
    template<typename Step> void step(int row, Step step);
    void lockColumn(ChargeField field, bool locked);
    bool columnLocked(ChargeField field) const;
    using FlagMemory = std::vector<std::pair<ChargeField, bool>>;
    FlagMemory rememberFlags(const std::vector<ChargeField> &fields) const;
    void restoreFlags(const FlagMemory &kept);
    CodeEntryData &codeEntryData() const;
    DepartmentSwitch &departmentSwitch() const;
    void moveOn();
    void enterDepartment(const QString &criteria);
    // True when the code was found; false when it was not, or the entry refused it aloud.
    bool enterCode(QString &criteria, QString &department);
    bool enterSupply(QString &criteria, ChargeLine &line);
    bool enterDoctorFee(QString &criteria);
    void examFound(ChargeLine &line);
    void ComputeRowAmount(int row);
    bool validateDoctorColumns(const QString &criteria, ChargeField code, ChargeField name, ChargeField fee);
    // ValidateExams of the cash assessment (variants/CashExamPricing.cpp).
    bool validateCashExams(QString &criteria);
    // The charge-account window's price determination (src/pricing/variants/ChargeAccountChain.cpp).
    bool validateChargeAccountExam(QString &criteria);
    // The out-patient window's (src/pricing/variants/OutPatientChain.cpp).
    bool validateOutPatientExam(QString &criteria);
    bool fillExamLine(ChargeLine &line, const QString &code, const QString &description, Money price,
                      const QString &classification, Money readerFee, Money pfFee, const QString &admission);

    const PricingVariant &m_variant;
    PricingHost &m_host;
    ChargeGrid &m_grid;
    PricingPorts m_ports;
    ChargeLineLayout m_layout;
    EntryFlags m_flags;
    MarkupSettings m_settings;
    std::array<bool, 4> m_knownBoxes{};
    QString m_requestRevenue;
    bool m_quantityHeld = false;
    // While a line is chosen again: a code not found is not said (the caller says it), and a
    // refusal said aloud is marked.
    bool m_choosingAgain = false;
    bool m_refusedAloud = false;
    // The paid lines by row: the code and quantity they were paid with.
    std::map<int, std::pair<QString, QString>> m_paid;
    bool paid(int row) const;
};

} // namespace pricing
