#pragma once
#include "core/Prompter.h"

#include <QString>

namespace pricing {

// The four condition boxes of a request window.
enum class Box { Stat, ERPatient, Holiday, Portable };
// The patient type a cash assessment prices for: its rates and cash-basis settings follow it.
enum class CashPatient { WalkIn, Outpatient, Inpatient };
// The total boxes a window's totals go to.
enum class TotalBox { Total, Discount, NetAmount, Gross };

// The supply or medicine item the window's supply look-up found last, as the drug information
// component describes it.
struct SupplyItem
{
    QString name;
    QString stockOnHand;    // the text of a number
};

// What the pricing engine asks of the window it prices for. The window implements it over its
// controls; the engine never touches a widget.
class PricingHost
{
public:
    virtual ~PricingHost() = default;

    virtual bool box(Box box) const = 0;
    // Ticks or unticks a box; the window reports the change as it reports the user's.
    virtual void setBox(Box box, bool ticked) = 0;
    virtual void setBoxEnabled(Box box, bool enabled) = 0;
    virtual void setBoxVisible(Box box, bool visible) = 0;
    virtual void setTotalBox(TotalBox box, const QString &text) = 0;
    // No request can be entered or saved until the window opens again: the grid and the Save
    // buttons are disabled.
    virtual void disableEntry() = 0;
    virtual void closeWindow() = 0;
    // The window's own cell entry on the current cell (editor placement and its steps).
    virtual void enterCell() = 0;
    // The request number of the ward or scheduled request the window opened with; empty without.
    virtual QString loadedRequestNum() const = 0;
    // The values the exam price chain reads and writes on the window.
    virtual void setRoomClassID(const QString &roomClass) = 0;
    virtual bool nursingRequest() const = 0;
    virtual void setNursingRequest(bool nursing) = 0;
    // Whether the window serves a taken-over cash request, and a scheduled one.
    virtual bool cashRequest() const { return false; }
    virtual bool scheduledRequest() const { return false; }
    // The admission number box as typed, and the room number box.
    virtual QString admissionNumber() const = 0;
    virtual QString roomNumber() const = 0;
    // The patient type chosen on a cash assessment; the request windows have none.
    virtual CashPatient cashPatientType() const { return CashPatient::WalkIn; }
    // The patient's room rate class as the window holds it, and the visible admission or visit
    // number (the charge-account window keeps a second copy of it); windows that price by the
    // room look-up need neither.
    virtual QString roomClassID() const { return {}; }
    virtual QString visitNumber() const { return admissionNumber(); }
    // The in-cell editor of the grid.
    virtual bool editorVisible() const = 0;
    virtual QString editorText() const = 0;
    virtual void setEditorText(const QString &text) = 0;
    // The window's own leaving of the current cell.
    virtual void leaveCell() = 0;
    // Save and Save&Print.
    virtual void setSaveEnabled(bool enabled) = 0;
    // The window's own supply and medicine look-up of the current line (silent when nothing is
    // found and reportNotFound is 0), and the item it found last.
    virtual bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) = 0;
    virtual SupplyItem lastSupply() const = 0;
    virtual void setStockOnHand(const QString &text) = 0;
    // The standard supplies of an exam line taken out of the supplies grid and loaded again.
    virtual void reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine) = 0;
    // The default film of the exam on the line above, put on the current line (assessment).
    virtual void AddDefaultFilm() = 0;
    // The out-patient charge counter label, shown with its text.
    virtual void showChargeCounter(const QString &text) = 0;
    // Messages and questions; the window shows them in its message boxes.
    virtual core::Answer ask(const core::Prompt &prompt) = 0;
};

} // namespace pricing
