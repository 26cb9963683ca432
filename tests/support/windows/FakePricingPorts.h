#pragma once
#include "core/State.h"
#include "pricing/PricingPorts.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <stdexcept>

// The pricing engine's ports answering from tables the test fills.
class FakePricingPorts final : public pricing::PatientFacts, public pricing::PriceSources,
                               public pricing::MarkupData, public pricing::DepartmentSwitch
{
public:
    QString GetRoomClass(const QString &admission) override { return roomClass.value(admission); }
    bool IsExamAllowedForPatient(QString &revenueID, const QString &code, const QString &) override
    {
        if (revenueID.isEmpty())
            revenueID = defaultRevenue;
        return !cashBasisRefused.contains(code);
    }
    Money GetNurseRequestAmount(const QString &, const QString &code, const QString &) override
    {
        return nurseAmounts.value(code);
    }
    bool IsICUPatient(const QString &admission) override { return icu.contains(admission); }
    QString CheckIfHMO(const QString &patient) override { return hmoClass.value(patient); }
    bool IsERPatient(const QString &patient) override { return er.contains(patient); }
    bool IsVelmoraPatient(const QString &patient) override { return sponsored.contains(patient); }

    std::optional<pricing::RateRow> priceListRow(const QString &revenueID, const QString &itemID) override
    {
        fail();
        const auto found = priceList.find({revenueID, itemID});
        return found == priceList.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<pricing::RateRow> otherRevenueRow(const QString &sectionID, const QString &itemID) override
    {
        fail();
        const auto found = otherRevenue.find({sectionID, itemID});
        return found == otherRevenue.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<bool> openQuantity(const QString &itemID, const QString &revenueID) override
    {
        const auto found = openQuantities.find({itemID, revenueID});
        return found == openQuantities.end() ? std::nullopt : std::optional(*found);
    }
    Money GetICURate(const QString &code, const QString &) override { return icuRates.value(code); }
    Money GetHMORate(const QString &code, const QString &letter) override { return hmoRates.value({code, letter}); }
    Money GetReaderFee(const QString &code, const QString &) override { return readerFees.value(code); }
    Money GetProfessionalFee(const QString &code, const QString &) override { return pfFees.value(code); }
    bool GetExamFixRate(const QString &code, const QString &) override { return fixedRates.contains(code); }
    void WarnIfAlreadyCharged(const QString &, const QString &, const QString &code, const QString &) override
    {
        chargeWarnings << code;
    }

    void LoadMarkupSetup(const QString &revenueID) override { switches << "markup " + revenueID; }
    // The session's department becomes the line's, as the real switch makes it.
    void SetCurrentDepartment(const QString &revenueID) override
    {
        switches << "department " + revenueID;
        core::state().department.CurrentRevenueID = revenueID;
    }
    void LoadDepartmentSetup(const QString &revenueID) override { switches << "setup " + revenueID; }

    QString CheckIfSpecialHMO(const QString &patientNumber) override { return specialHMO.value(patientNumber); }
    Money GetSpecialHMORate(const QString &itemCode, const QString &special) override
    {
        return specialRates.value({itemCode, special});
    }

    std::optional<QHash<QString, QString>> setupRow(const QString &revenueId) override
    {
        const auto found = setupRows.find(revenueId);
        return found == setupRows.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<std::pair<QString, QString>> markUpOption(const QString &revenueId) override
    {
        const auto found = options.find(revenueId);
        return found == options.end() ? std::nullopt : std::optional(*found);
    }
    std::vector<QDate> fixedHolidays(bool inForceOnly) override
    {
        std::vector<QDate> dates;
        for (const Holiday &h : holidays) {
            if (h.inForce || !inForceOnly)
                dates.push_back(h.date);
        }
        return dates;
    }
    std::optional<pricing::WardRequestMarks> wardRequest(const QString &requestNum) override
    {
        const auto found = wardRequests.find(requestNum.trimmed());
        return found == wardRequests.end() ? std::nullopt : std::optional(*found);
    }
    QDateTime serverNow() override { return now; }

    pricing::PricingPorts ports() { return {this, this, this, nullptr, this}; }

    // A failing rate query, as a broken connection makes it.
    void fail() const
    {
        if (failRates)
            throw std::runtime_error("connection lost");
    }

    struct Holiday
    {
        QDate date;
        bool inForce;
    };
    QHash<QString, QHash<QString, QString>> setupRows;      // department -> column -> text
    QHash<QString, std::pair<QString, QString>> options;    // department -> value, operator
    std::vector<Holiday> holidays;
    QHash<QString, pricing::WardRequestMarks> wardRequests;
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0));

    QHash<QString, QString> specialHMO;                       // patient number -> special HMO
    QHash<QPair<QString, QString>, Money> specialRates;       // (item, special HMO) -> rate

    QHash<QString, QString> roomClass;                        // admission -> letter
    QSet<QString> cashBasisRefused;                           // codes the clearance refuses
    QString defaultRevenue;
    QHash<QString, Money> nurseAmounts;                       // code -> amount
    QSet<QString> icu, er, sponsored;                         // patients
    QHash<QString, QString> hmoClass;                         // patient -> class
    QHash<QPair<QString, QString>, pricing::RateRow> priceList;     // (revenue, item)
    QHash<QPair<QString, QString>, pricing::RateRow> otherRevenue;  // (section, item)
    QHash<QPair<QString, QString>, bool> openQuantities;      // (item, revenue)
    QHash<QString, Money> icuRates, readerFees, pfFees;
    QHash<QPair<QString, QString>, Money> hmoRates;           // (code, letter)
    QSet<QString> fixedRates;
    QStringList chargeWarnings;
    QStringList switches;
    bool failRates = false;
};
