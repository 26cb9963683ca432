#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace db { class Connection; }

// What a stored result's header reads, once, for every road that shows or prints it: the result
// window fills its boxes from it when it opens a stored result, and the e-mailed result composes
// its print copy from the same values the window's print copy takes from those boxes.
namespace printing {

struct ResultPrintContext;

// The result row of a request (radiology.spRadio_InquiryResult), the readers and the requesting
// doctor named by the doctors' code search where it knows them.
struct ResultHeader
{
    QString controlNum, examination, fileNum, roomId;
    QString resultDateText;        // "MM/dd/yyyy HH:mm:ss"; "" when none is stored
    QString admissionDateText;     // the line's date "MM/dd/yyyy hh:mm:ss"
    QString requestDate;           // the line's date "MM/dd/yyyy"
    QDateTime resultDate, examDate; // invalid when none is stored
    QString doctorId, doctor;      // the requesting doctor as typed ("0": an outside doctor's name)
    QString radiologistId, radiologist;
    // The further readers: a code that names nobody leaves both empty.
    QString reader2Id, reader2, reader3Id, reader3, reader4Id, reader4;
    QString transcribedById, verifyById, resultCode, imagingReason, surgicalReason;
};

// The request's result row; none when there is none.
std::optional<ResultHeader> readResultHeader(db::Connection &db, const QString &gtype, const QString &request);

// The patient of a request line as its header shows him: names as typed, civil status code, sex
// "M" or "F", birth date and age, the department form's file number, telephone and address.
struct PatientHeader
{
    QString lastName, firstName, middleName;
    QString civilStatus, sex, birthDate, age, telNum, address;
    QString fileNumber;            // the patient's number for the department's form; "" for another form
};

// The patient by hospital and admission number, for the section's revenue code, examination and
// result form (CTSCAN, XRAY, ULTRA, MRI, MS, MAMMO, MG, OBULTRA, NUCLEAR).
PatientHeader readPatientHeader(const QString &hospNum, const QString &admNum, const QString &revenueId,
                                const QString &exam, const QString &form);

// The equipment of the result's stored interpretation code; "" when none.
QString resultEquipment(db::Connection &db, const QString &revenueId, const QString &request);

// A verified line of a section: what opens it.
struct StoredLine
{
    QString gtype, revenueId, form, requestNum, hospNum, admNum;
};

// The print context of a stored result as its result window holds it once opened on the line,
// before anything is typed: the values the window's Preview writes its print copy from. The
// body is not read (the caller has the stored text). None when the request has no result row.
std::optional<ResultPrintContext> storedPrintContext(db::Connection &db, const StoredLine &line);

} // namespace printing
