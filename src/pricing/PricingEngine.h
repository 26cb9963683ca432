#pragma once
#include "pricing/ChargeLineLayout.h"
#include "pricing/EntryFlags.h"
#include "pricing/MarkupSettings.h"
#include "pricing/PricingHost.h"
#include "pricing/PricingPorts.h"

#include <array>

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

    // The total whatever the current line holds: the same sum as ComputeTotal.
    void ComputeTotalWithFees();
    // The in-patient total of the Amounts and reader's fees, and of the Amounts and both fees.
    void ComputeTotalWithReaderFee();
    void ComputeTotalWithDoctorFees();

    // Whether a line other than `row` holds the code under the department (both compared exactly).
    bool IsExamSelected(int row, const QString &code, const QString &department);
    // Whether a line before the entry line, other than the current one, holds the typed code
    // (trimmed) under the current line's department.
    bool Check_Code(const QString &code);

    // A doctor's code typed on a doctor-fee line: the doctor found by the code search becomes the
    // current line, whose fee the user types into Price. False leaves the line as it was.
    bool ValidateDoctorFee(QString &criteria);

    // The code typed on the current line becomes a priced exam or item of the line's department:
    // found by the code search, priced by the patient's and department's rules, its fees and
    // marks written. False leaves nothing chargeable on the line; a database error leaves the
    // line as it was.
    bool ValidateExams(QString &criteria);
    // The revenue of the request the window works on, as the last pricing copied it.
    const QString &requestRevenue() const { return m_requestRevenue; }

private:
    Conditions conditions() const;
    // False when the window was closed for want of a setup row.
    bool loadMarkUps(bool opening);
    MarkupData &markupData() const;
    template<typename Step> void step(int row, Step step);
    void lockColumn(ChargeField field, bool locked);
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
};

} // namespace pricing
