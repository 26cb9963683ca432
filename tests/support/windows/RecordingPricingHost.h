/*
 * Lets a test drive code written against the pricing host interface and then look at what it did.
 * Calls that change the window store their latest value in public fields, while look-ups append a
 * formatted line or raise a counter, so repeats stay visible. Questions put to the window are
 * answered from fields the test fills before the run. Nothing here calls back into the caller, so
 * a tick or a changed field takes effect only when the box or field is next read.
 */
#pragma once
#include "pricing/PricingHost.h"

#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

// A window for the pricing engine without widgets: boxes ticked by the test, total boxes and
// messages recorded.
class RecordingPricingHost : public pricing::PricingHost
{
public:
    // The enum's value is the index and the array does not check it, so the values passed must lie
    // in 0 to 3.
    bool box(pricing::Box box) const override { return boxes[std::size_t(box)]; }
    void setBox(pricing::Box box, bool ticked) override { boxes[std::size_t(box)] = ticked; }
    // The set holds just the boxes disabled at the moment: a box never touched counts as enabled,
    // and disabling one twice leaves a single entry.
    void setBoxEnabled(pricing::Box box, bool enabled) override
    {
        if (enabled)
            disabled.erase(box);
        else
            disabled.insert(box);
    }
    void setBoxVisible(pricing::Box box, bool visible) override
    {
        if (visible)
            hidden.erase(box);
        else
            hidden.insert(box);
    }
    void setTotalBox(pricing::TotalBox box, const QString &text) override { totals[box] = text; }
    void disableEntry() override { entryDisabled = true; }
    void closeWindow() override { closed = true; }
    void enterCell() override { ++cellEntries; }
    QString loadedRequestNum() const override { return requestNum; }
    void setRoomClassID(const QString &roomClass) override { RoomClassID = roomClass; }
    bool nursingRequest() const override { return NursingRequest; }
    void setNursingRequest(bool nursing) override { NursingRequest = nursing; }
    QString admissionNumber() const override { return admission; }
    QString roomNumber() const override { return room; }
    pricing::CashPatient cashPatientType() const override { return patientType; }
    QString roomClassID() const override { return RoomClassID; }
    QString visitNumber() const override { return visit; }
    bool editorVisible() const override { return editorShown; }
    QString editorText() const override { return editor; }
    void setEditorText(const QString &text) override { editor = text; }
    void leaveCell() override { ++cellLeaves; }
    void setSaveEnabled(bool enabled) override { saveEnabled = enabled; }
    bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) override
    {
        // Criteria "A1", location "ER" and 2 are kept as "A1 at ER, 2". The criteria come in by
        // reference but are left unchanged, and the result is whatever the test put in
        // supplyFound.
        supplyLookups << QStringLiteral("%1 at %2, %3").arg(criteria, location).arg(reportNotFound);
        return supplyFound;
    }
    pricing::SupplyItem lastSupply() const override { return supply; }
    void setStockOnHand(const QString &text) override { stockOnHand = text; }
    void reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine) override
    {
        supplyReloads << QStringLiteral("%1 %2 line %3").arg(examCode, revenueID).arg(examLine);
    }
    void AddDefaultFilm() override { ++defaultFilms; }
    void showChargeCounter(const QString &text) override { chargeCounter = text; }
    // Answers Ok at once, whatever the prompt offers. Text and full prompt are appended together,
    // so the same index in both lists means the same question.
    core::Answer ask(const core::Prompt &prompt) override
    {
        messages << prompt.text;
        prompts.push_back(prompt);
        return core::Answer::Ok;
    }

    void tick(pricing::Box box, bool on = true) { boxes[std::size_t(box)] = on; }
    QString total(pricing::TotalBox box = pricing::TotalBox::Total) const
    {
        // Looked up with find because operator[] would insert an entry and cannot be used in a
        // const method. A box never written reads as empty text; totals itself shows whether it
        // was written.
        const auto found = totals.find(box);
        return found == totals.end() ? QString() : found->second;
    }

    std::array<bool, 4> boxes{};
    std::map<pricing::TotalBox, QString> totals;
    QStringList messages;
    std::set<pricing::Box> disabled;
    std::set<pricing::Box> hidden;
    bool entryDisabled = false;
    bool closed = false;
    int cellEntries = 0;
    QString requestNum;
    QString RoomClassID;
    bool NursingRequest = false;
    QString admission;
    QString visit;
    QString room;
    pricing::CashPatient patientType = pricing::CashPatient::WalkIn;
    bool editorShown = false;
    QString editor;
    int cellLeaves = 0;
    std::vector<core::Prompt> prompts;
    // Stays without a value until the first setSaveEnabled, so a test can tell "never set" from
    // "set to false".
    std::optional<bool> saveEnabled;
    bool supplyFound = false;
    pricing::SupplyItem supply;
    QStringList supplyLookups;
    QString stockOnHand;
    QStringList supplyReloads;
    int defaultFilms = 0;
    QString chargeCounter;
};
