#pragma once
#include "lookups/Lookup.h"

// The shape of a coded interpretation with a radiologist look-up. Only Validate works: it finds
// one radiologist. The interpretation's own fields are never filled here (coded interpretations
// are searched through the searcher component), so they read empty.
class clsInterpretation : public lookups::PersonFields
{
public:
    bool Validate(const QString &criteria);

    static const lookups::Lookup Radiologists;

    QString RevenueID;
    // The section written is a filter of the caller's; the section read is the record's own field.
    void setSectionID(const QString &sectionID) { m_sectionFilter = sectionID; }
    QString SectionID() const { return m_sectionID; }
    QString Code() const { return m_code; }
    QString Description() const { return m_description; }
    QString ExamCode() const { return m_examCode; }
    QString Normal() const { return m_normal; }
    QString SectionName() const { return m_sectionName; }

private:
    QString m_sectionFilter;
    QString m_sectionID;
    QString m_code;
    QString m_description;
    QString m_examCode;
    QString m_normal;
    QString m_sectionName;
};
