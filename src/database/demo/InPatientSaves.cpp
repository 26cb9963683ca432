/*
 * Adds the counters, e-mail addresses, ward log lines and picture that go with the patient 100501
 * and the ward requests XR240501 and XR240502 entered by inPatients.
 */
#include "database/demo/InPatientSaves.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void inPatientSaves(db::Connection &c)
{
    // Numbers the demo's own request lines do not use.
    insertRow(c, "radiology.tbRequestNumCounter", {{"RequestNum", 500001}});
    insertRow(c, "radiology.tbRISPatientEmailAddresses",
              {{"HospNum", "100501"}, {"EmailAddress", "roberto.villanueva@example.com"}, {"AddressIndex", 0}});
    insertRow(c, "radiology.tbRISPatientEmailAddresses",
              {{"HospNum", "100501"}, {"EmailAddress", "villanueva.family@example.com"}, {"AddressIndex", 1}});

    // Send for Payment: the assessment counter, and the ward log of the two demo ward requests.
    insertRow(c, "billing.tbAssessmentNum", {{"AssessmentNum", 1234}});
    // Request, stay and item repeat the ward lines in station.tbNurseCommunicationFile: XR240501
    // is item XR003 of stay 2400501 in both tables, so change them together.
    const struct { const char *request, *idNum, *item; } logged[] = {
        {"XR240501", "2400501", "XR003"}, {"XR240502", "2400503", "XR004"}};
    for (const auto &l : logged)
        insertRow(c, "station.tbNurseLogBook",
                  {{"RequestNum", l.request}, {"IDNum", l.idNum}, {"ItemID", l.item}, {"RevenueID", "XR"},
                   {"RecordStatus", ""}});
    // The two literals join into one base64 text, decoded here so that the column is given raw
    // bytes and not the text.
    insertRow(c, "patient_data.tbPatientPicture",
              {{"HospNum", "100501"},
               {"Picture", QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAABgAAAAgCAIAAACHPC9vAAAAQ0lEQVR42mN4+OwDVRDDqEGDwyC3qB5"
                                                  "MRLJBWE3BYxYDqabgMmvUoOFjENXSETVT9mgxgt0ggrGOJ+xHDRo1aHgaBABFflyj5WBYGwAAAABJRU5ErkJggg==")}});
}

} // namespace demo
