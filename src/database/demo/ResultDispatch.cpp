/*
 * Switches on the demo's print and e-mail settings and completes the chest film XR-240007 with its
 * current text, staff and e-mail mark. Apart from the e-mail addresses it only updates, so the
 * settings rows and the film's request and result rows must exist first.
 */
#include "database/demo/ResultDispatch.h"

#include "platform/db/Connection.h"

namespace demo {

void resultDispatch(db::Connection &c)
{
    // Without a WHERE clause this sets every department's row, not just ultrasound's.
    c.execute("UPDATE radiology.tbRadioSetup SET ResultFormatted = CASE WHEN Department = 'US' THEN '1' ELSE '0' END");
    c.execute("UPDATE radiology.tbRisSettings SET SettingValue = '1' WHERE SettingID IN (29, 30)");

    // This is the text after the second edit; the two earlier ones are the versions that
    // resultEntry() stores.
    const char *text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 CHEST PA/LATERAL\\par "
                       "Right lower lobe opacity, smaller than on the film of last year; the patient`s heart is "
                       "not enlarged.\\par {\\b IMPRESSION:} Resolving right lower lobe pneumonia.\\par}";
    // The combined results are selected by request number and revenue together; the X-ray table
    // below needs the number alone. Both get the same text and should be changed together.
    c.execute("UPDATE radiology.tbRadiologyResults SET Interpretation = :text WHERE RequestNum = 'XR-240007' "
              "AND RevenueID = 'XR'",
              {{":text", text}});
    c.execute("UPDATE radiology.tbXRResult SET Interpretation = :text, RadTech = '1002', TranscribedbyID = '1003' "
              "WHERE RequestNum = 'XR-240007'",
              {{":text", text}});
    c.execute("UPDATE radiology.tbXRRequest SET RadCode = 'D0007' WHERE RequestNum = 'XR-240007'");

    // Result e-mail: on, MERCADO's two addresses, and an e-mail charge on her chest film. No mail
    // server is set up (README, "Result e-mail").
    c.execute("UPDATE radiology.tbRisSettings SET SettingValue = '1' WHERE SettingID = 2");
    // Counts from 0, so the first address gets index 0 and the second index 1.
    int index = 0;
    for (const char *address : {"alma.mercado@example.org", "mercado.family@example.net"})
        c.execute("INSERT INTO radiology.tbRISPatientEmailAddresses (HospNum, EmailAddress, AddressIndex) "
                  "VALUES ('100103', :address, :index)",
                  {{":address", address}, {":index", index++}});
    c.execute("UPDATE radiology.tbXRRequest SET EmailResult = '1' WHERE RequestNum = 'XR-240007'");
}

} // namespace demo
