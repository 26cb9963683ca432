#pragma once
#include "lookups/ListQuery.h"
#include "platform/components/clsFindora.h"

#include <QString>
#include <memory>

namespace db { class Arguments; }

// The department look-up component: one class per search of the department searcher. Each
// finds its records through the session's connection of the moment (core::db()), never one kept
// from before a log-off.
namespace Lookupra {

// The places of a patient list's query besides the search text.
inline const QString CurrentPlace = QStringLiteral("Current");       // "1" current registrations only
inline const QString SearchTypePlace = QStringLiteral("SearchType"); // "0" last name, "1" the code

class SearchClass
{
public:
    virtual ~SearchClass() = default;

    // Filters written by the searcher before a search.
    QString RevenueID;
    QString SectionID;

    // True when exactly one record matches the text; the text is left as it came.
    virtual bool Validate(QString &criteria);
    // The same for a patient; the text becomes the number of the one patient found (a surname or
    // hospital number finds a registration, whose record is then loaded by its number).
    virtual bool ValidatePatient(QString &criteria);
    // Loads the record the code identifies (a code chosen in a list, or a text just accepted).
    // A code that no longer finds one leaves the record empty.
    virtual void FillUpProperty(const QString &code);
    // The count of the code list (one row, RecCount); empty for a patient class, whose list is
    // the patient list.
    virtual lookups::ListQuery SearchCount() const;
    // The list: for a code class, name and code with the ListQuery::Criteria place; for a
    // patient class, the code first, with the places CurrentPlace, SearchTypePlace and Criteria.
    virtual lookups::ListQuery SearchQuery() const;
    virtual QString SearchCaption() const = 0;
    // The text the list starts from: the last text this class was asked to validate.
    QString SearchCriteria() const { return m_criteria; }
    // The current-registration check box's caption; empty hides the box.
    virtual QString CurrentCaption() const { return {}; }
    // Whether a file number exists in the department (the file-number class only).
    virtual bool Found(QString &) { return false; }

    // Copies the loaded record into the searcher's record of this class.
    virtual void deliver(Findora::clsFindora &searcher) const = 0;

protected:
    virtual QString procedure() const = 0;
    // The arguments before the mode (revenue and section codes).
    virtual std::vector<QVariant> leading() const { return {}; }
    virtual bool isPatientClass() const { return false; }
    // The record of the row; an empty recordset clears it.
    virtual void load(const db::Recordset &rs) = 0;
    // The call of a mode with a text.
    db::Recordset call(const QString &mode, const QString &text) const;

    QString m_criteria;
};

// 201: the coded interpretations of the revenue code (and section, when one is given).
class clsInterpretation final : public SearchClass
{
public:
    Findora::InterpretationRecord Record;
    QString SearchCaption() const override { return QStringLiteral("Coded Interpretation"); }
    void deliver(Findora::clsFindora &searcher) const override { searcher.Interpretation = Record; }

protected:
    QString procedure() const override { return QStringLiteral("radiology.spLookupra_Interpretations"); }
    std::vector<QVariant> leading() const override { return {RevenueID, SectionID}; }
    void load(const db::Recordset &rs) override;
};

// 202: the sections of the revenue code.
class clsRadioSection final : public SearchClass
{
public:
    Findora::SectionRecord Record;
    QString SearchCaption() const override { return QStringLiteral("Sections"); }
    void deliver(Findora::clsFindora &searcher) const override { searcher.Section = Record; }

protected:
    QString procedure() const override { return QStringLiteral("radiology.spLookupra_Sections"); }
    std::vector<QVariant> leading() const override { return {RevenueID}; }
    void load(const db::Recordset &rs) override;
};

// 203: the hospital's employees.
class clsRadioEmployee final : public SearchClass
{
public:
    Findora::EmployeeRecord Record;
    QString SearchCaption() const override { return QStringLiteral("Employees"); }
    void deliver(Findora::clsFindora &searcher) const override { searcher.Employee = Record; }

protected:
    QString procedure() const override { return QStringLiteral("radiology.spLookupra_Employees"); }
    void load(const db::Recordset &rs) override;
};

// 204: the out-patient registrations; column 6 of the list is the bill's closing date.
class clsOutpatientSearch final : public SearchClass
{
public:
    Findora::OutpatientRecord Record;
    QString SearchCaption() const override { return QStringLiteral("Registered Outpatients"); }
    QString CurrentCaption() const override { return QStringLiteral("Current Registration Only"); }
    void deliver(Findora::clsFindora &searcher) const override { searcher.Outpatient = Record; }

protected:
    QString procedure() const override { return QStringLiteral("radiology.spLookupra_Outpatients"); }
    bool isPatientClass() const override { return true; }
    void load(const db::Recordset &rs) override;
};

// 205: the admitted patients.
class clsInpatientSearch final : public SearchClass
{
public:
    Findora::InpatientRecord Record;
    QString SearchCaption() const override { return QStringLiteral("Confined Patients"); }
    void deliver(Findora::clsFindora &searcher) const override { searcher.Inpatient = Record; }

protected:
    QString procedure() const override { return QStringLiteral("radiology.spLookupra_Inpatients"); }
    bool isPatientClass() const override { return true; }
    void load(const db::Recordset &rs) override;
};

// 206: the film file numbers of the revenue code.
class clsFileNumSearch final : public SearchClass
{
public:
    Findora::FileNumRecord Record;
    QString SearchCaption() const override { return QStringLiteral("File Numbers"); }
    bool Found(QString &fileNum) override;
    void deliver(Findora::clsFindora &searcher) const override { searcher.FileNum = Record; }

protected:
    QString procedure() const override { return QStringLiteral("radiology.spLookupra_FileNumbers"); }
    std::vector<QVariant> leading() const override { return {RevenueID}; }
    bool isPatientClass() const override { return true; }
    void load(const db::Recordset &rs) override;
};

// The class of a search type (201 to 206); nullptr for any other.
std::unique_ptr<SearchClass> create(int searchType);

} // namespace Lookupra
