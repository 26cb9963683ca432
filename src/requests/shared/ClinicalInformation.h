#pragma once
#include <QString>

// The clinical-information look-up of a request window: the diagnosis, the reason for the
// imaging request and the brief history the hospital holds about the stay or visit. The two
// request windows differ only by the data below.
struct ClinicalVariant
{
    bool readsWardLineReason;     // the ward line's reason stands in for an empty imaging reason
    bool fallsBackToHandedNumber; // an empty number box sends the number the opener handed over
    const char *diagnosisColumn;  // what the diagnosis box shows
    const char *reasonColumn;     // what the reason box shows when not empty
    bool fillsBoxes = true;       // else the texts are only sent: the row that comes back is unused

    static const ClinicalVariant &inPatient();
    static const ClinicalVariant &outPatient();
    static const ClinicalVariant &chargeAccount();
};

// What the window hands over and the three boxes it gets back. The boxes keep their text where
// the look-up has nothing for them.
struct ClinicalInformation
{
    QString number;           // the admission or visit number box
    QString handedNumber;     // the number the opener handed over
    QString revenueID;        // the department of the ward line
    QString itemID;           // the ward line's item
    bool nursingRequest = false;

    QString diagnosis;
    QString reason;
    QString brief;
    // The ward line's reason, kept by the window between look-ups.
    QString wardLineReason;
};

// Fills the boxes from the stay or visit. Apostrophes go to the database as backticks, and the
// database's apostrophes show as backticks. A failing query ends the look-up quietly (it runs
// while the window opens and before each save, where a message would only stand in the way);
// what was written stays, and the details go to the diagnostic log.
void GetDiagnosis(const ClinicalVariant &variant, ClinicalInformation &info);
