#pragma once
#include "pricing/PricingEngine.h"
#include "requests/shared/WindowPricingHost.h"
#include "requests/shared/FlexChargeGrid.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A request window reduced to what the pricing engine works on: the charge grid, the four
// condition boxes and the total boxes, for any window's variant. Ticking a box runs its click
// action as the request windows do. With `cellEditing` on, the grid's cells are typed in
// through the editor txtEntry as in the in-patient window: entering a cell fills what it fills
// and opens the editor, each keystroke goes into the cell and the total, Enter does the
// column's work and then looks the text up or moves on. The supply look-up is a recording
// double.
class PricingTestWindow final : public QWidget, public WindowPricingHost
{
    Q_OBJECT
public:
    PricingTestWindow(const pricing::PricingVariant &variant, pricing::PricingPorts ports = {},
                      QWidget *parent = nullptr);
    ~PricingTestWindow() override;

    // What a window does when it opens: the layout for the department's settings, a fresh engine.
    void open(const pricing::LayoutSettings &settings = {});
    // The in-patient window's opening steps that concern the engine, with any variant: the
    // option mark-up; with a ward request its settings, its STAT mark and its portable mark;
    // then the surcharge conditions and one recomputation of every line.
    void openWithConditions(const QString &requestNum = {}, bool portable = false);

    void setTotalBox(pricing::TotalBox box, const QString &text) override;
    void disableEntry() override;
    void closeWindow() override;
    void enterCell() override;
    QString loadedRequestNum() const override { return LoadedRequestNum; }
    void setRoomClassID(const QString &roomClass) override { RoomClassID = roomClass; }
    bool nursingRequest() const override { return NursingRequest; }
    void setNursingRequest(bool nursing) override { NursingRequest = nursing; }
    QString admissionNumber() const override { return AdmissionNumber; }
    QString roomNumber() const override { return RoomNumber; }
    pricing::CashPatient cashPatientType() const override { return PatientType; }
    QString roomClassID() const override { return RoomClassID; }
    void leaveCell() override;
    bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) override;
    pricing::SupplyItem lastSupply() const override { return supply; }
    void setStockOnHand(const QString &text) override;
    void reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine) override;
    void AddDefaultFilm() override { ++defaultFilms; }
    void showChargeCounter(const QString &text) override;

    // The cell entry of the in-patient window: the user clicks a cell, types, presses Enter.
    void grdTable_EnterCell();
    void txtEntry_Change();
    void txtEntry_Enter();
    void clickCell(int row, int col);
    bool cellEditing = false;

    // The supply look-up's double: finds an item when told to, with the item's name and stock.
    bool supplyFound = false;
    pricing::SupplyItem supply;
    QStringList supplyLookups;
    QStringList supplyReloads;
    int defaultFilms = 0;
    QString RoomClassID;
    bool NursingRequest = false;
    QString AdmissionNumber;
    QString RoomNumber;
    pricing::CashPatient PatientType = pricing::CashPatient::WalkIn;

    QString LoadedRequestNum;
    bool closedByEngine = false;
    int cellEntries = 0;

    pricing::PricingEngine &engine() { return *m_engine; }
    QLineEdit *totalBox(pricing::TotalBox box) const;

    FlexGrid *grdTable = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkERPatient = nullptr;
    QCheckBox *chkHoliday = nullptr;
    QCheckBox *chkPortable = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLineEdit *txtDiscount = nullptr;
    QLineEdit *txtNetAmount = nullptr;
    QLineEdit *txtGross = nullptr;
    QLineEdit *txtEntry = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QLabel *lblStockOnHand = nullptr;
    QLabel *lblChargeCount = nullptr;

private:
    void buildUi();
    void connectSignals();

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::PricingEngine> m_engine;
};
