#pragma once
#include "pricing/PricingEngine.h"
#include "pricing/PricingHost.h"
#include "requests/shared/FlexChargeGrid.h"

#include <QWidget>
#include <memory>

class FlexGrid;
class QCheckBox;
class QLineEdit;

// A request window reduced to what the pricing engine works on: the charge grid, the four
// condition boxes and the total boxes, for any window's variant. Ticking a box runs its click
// action as the request windows do.
class PricingTestWindow final : public QWidget, public pricing::PricingHost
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

    bool box(pricing::Box box) const override;
    void setBox(pricing::Box box, bool ticked) override;
    void setBoxEnabled(pricing::Box box, bool enabled) override;
    void setBoxVisible(pricing::Box box, bool visible) override;
    void setTotalBox(pricing::TotalBox box, const QString &text) override;
    core::Answer ask(const core::Prompt &prompt) override;
    void disableEntry() override;
    void closeWindow() override;
    void enterCell() override { ++cellEntries; }
    QString loadedRequestNum() const override { return LoadedRequestNum; }
    void setRoomClassID(const QString &roomClass) override { RoomClassID = roomClass; }
    bool nursingRequest() const override { return NursingRequest; }
    void setNursingRequest(bool nursing) override { NursingRequest = nursing; }
    QString admissionNumber() const override { return AdmissionNumber; }
    QString roomNumber() const override { return RoomNumber; }
    bool editorVisible() const override { return false; }
    QString editorText() const override { return {}; }
    void setEditorText(const QString &) override {}
    void leaveCell() override {}
    QString RoomClassID;
    bool NursingRequest = false;
    QString AdmissionNumber;
    QString RoomNumber;

    QString LoadedRequestNum;
    bool closedByEngine = false;
    int cellEntries = 0;

    pricing::PricingEngine &engine() { return *m_engine; }
    QCheckBox *checkBox(pricing::Box box) const;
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

private:
    void buildUi();
    void connectSignals();

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::PricingEngine> m_engine;
};
