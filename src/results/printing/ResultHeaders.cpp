#include "results/printing/ResultHeaders.h"

#include "core/DoctorLookups.h"
#include "core/SectionLookups.h"
#include "core/State.h"
#include "lookups/clsPatientInfo.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "results/printing/ResultEmailing.h"
#include "results/printing/ResultPrintContext.h"

#include <tuple>

namespace printing {

namespace {

// A date and time of a row as the header writes it: empty for NULL.
QString formatted(const db::Recordset &rs, const char *column, const char *format)
{
    const QDateTime when = rs.dateTime(0, column);
    return when.isValid() ? when.toString(QLatin1String(format)) : QString();
}

QDateTime stamp(const db::Recordset &rs, const char *column)
{
    return rs.isNull(0, column) ? QDateTime() : rs.dateTime(0, column);
}

} // namespace

std::optional<ResultHeader> readResultHeader(db::Connection &db, const QString &gtype, const QString &request)
{
    const db::Recordset rs = db.call(QStringLiteral("radiology.spRadio_InquiryResult"), {gtype, request});
    if (rs.empty())
        return std::nullopt;
    ResultHeader h;
    h.controlNum = rs.text(0, "ControlNum");
    h.examination = rs.text(0, "Examination");
    h.resultDateText = formatted(rs, "ResultDate", "MM/dd/yyyy HH:mm:ss");
    h.doctorId = rs.text(0, "DoctorID");
    h.doctor = h.doctorId != QLatin1String("0") ? rs.text(0, "Doctor") : rs.text(0, "DoctorName");
    h.radiologistId = rs.text(0, "RadiologistID");
    h.radiologist = rs.text(0, "Radiologist");
    h.fileNum = rs.text(0, "FileNum");
    h.roomId = rs.text(0, "RoomID");
    h.resultDate = stamp(rs, "ResultDate");
    h.examDate = stamp(rs, "ExamDate");
    h.admissionDateText = formatted(rs, "TransDate", "MM/dd/yyyy hh:mm:ss");
    h.requestDate = formatted(rs, "TransDate", "MM/dd/yyyy");
    h.transcribedById = rs.text(0, "TranscribedByID");
    h.verifyById = rs.text(0, "VerifyByID");
    h.resultCode = rs.text(0, "Resultcode");
    h.imagingReason = rs.text(0, "ImagingReason").trimmed();
    h.surgicalReason = rs.text(0, "SurgicalReason").trimmed();

    const QString second = rs.text(0, "CoRadiologistID");
    if (!second.isEmpty()) {
        h.reader2Id = second;
        h.reader2 = ModFunc::GetDoctorFullNameUpper(second);
    }
    // A doctor the code search knows is named as it names him; one it does not keeps what the
    // row gave (the third and fourth readers nothing).
    const std::tuple<const char *, QString *, QString *> named[] = {
        {"CoRadiologistID3", &h.reader3Id, &h.reader3},
        {"CoRadiologistID4", &h.reader4Id, &h.reader4},
        {"DoctorID", &h.doctorId, &h.doctor},
        {"RadiologistID", &h.radiologistId, &h.radiologist},
    };
    for (const auto &[column, code, name] : named) {
        QString criteria = rs.text(0, column);
        if (criteria.isEmpty())
            continue;
        Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
        if (search.SearchListing(criteria, Searchlet::clsCodeSearch::Doctors)) {
            const Searchlet::DoctorRecord &doctor = search.DoctorRecord;
            *code = doctor.ResultCode;
            *name = doctor.FirstName + QLatin1Char(' ') + doctor.MiddleName + QLatin1Char(' ') + doctor.LastName;
        }
    }
    return h;
}

PatientHeader readPatientHeader(const QString &hospNum, const QString &admNum, const QString &revenueId,
                                const QString &exam, const QString &form)
{
    clsPatientInfo patient;
    patient.Search(hospNum, admNum, revenueId, exam);
    PatientHeader p;
    p.lastName = patient.LastName();
    p.firstName = patient.FirstName();
    p.middleName = patient.MiddleName();
    p.civilStatus = patient.CivilStatus();
    p.sex = patient.Sex();
    p.birthDate = patient.BirthDate();
    p.age = patient.Age();
    p.telNum = patient.TelNum();
    p.address = emailAddressLine(patient.HouseStreet(), patient.Barangay(), patient.ZipCode(), patient.Town(),
                                 patient.Province());
    if (form == QLatin1String("CTSCAN"))
        p.fileNumber = patient.CTNum();
    else if (form == QLatin1String("XRAY"))
        p.fileNumber = patient.XRayNum();
    else if (form == QLatin1String("ULTRA"))
        p.fileNumber = patient.UltraNum();
    else if (form == QLatin1String("MRI") || form == QLatin1String("MS"))
        p.fileNumber = patient.MRINum();
    else if (form == QLatin1String("MAMMO") || form == QLatin1String("MG"))
        p.fileNumber = patient.MAMMONum();
    else if (form == QLatin1String("OBULTRA"))
        p.fileNumber = patient.OBNum();
    else if (form == QLatin1String("NUCLEAR"))
        p.fileNumber = patient.NucNum();
    return p;
}

std::optional<Technologist> resultTechnologist(db::Connection &db, const QString &resultTable,
                                               const QString &requestTable, const QString &request)
{
    if (resultTable.trimmed().isEmpty() || requestTable.trimmed().isEmpty())
        return std::nullopt;
    // The names come from the department row: checked to be tables of ours before use.
    const QString results = db.checkedTable(QStringLiteral("radiology.") + resultTable.trimmed());
    const QString requests = db.checkedTable(QStringLiteral("radiology.") + requestTable.trimmed());
    const QString who = QStringLiteral(
        "CASE WHEN COALESCE((SELECT d.UserID FROM build_file.tbCoDoctor d WHERE d.UserID = Res.TranscribedbyID "
        "LIMIT 1), '') <> Res.TranscribedbyID THEN COALESCE(Res.RadTech, Res.TranscribedbyID) "
        "ELSE COALESCE(Res.RadTech, Req.By) END");
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 AS RadTech, patient_data.fn_GetEmployeeName(%1) AS RadTechName FROM %2 Res "
                       "LEFT OUTER JOIN %3 Req ON Req.RequestNum = Res.RequestNum "
                       "WHERE Res.RequestNum = :request LIMIT 1")
            .arg(who, results, requests),
        {{":request", request}});
    if (rs.count() != 1)
        return std::nullopt;
    return Technologist{rs.text(0, "RadTech"), rs.text(0, "RadTechName")};
}

QString resultEquipment(db::Connection &db, const QString &revenueId, const QString &request)
{
    const db::Recordset rs = db.query("SELECT COALESCE(interpretationcode, '') AS instrumentcode "
                                      "FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue",
                                      {{":request", request}, {":revenue", revenueId}});
    return rs.empty() ? QString() : ModFunc::GetInterpretationEquipment(rs.text(0, "instrumentcode"), revenueId);
}

std::optional<ResultPrintContext> storedPrintContext(db::Connection &db, const StoredLine &line)
{
    const std::optional<ResultHeader> result = readResultHeader(db, line.gtype, line.requestNum);
    if (!result)
        return std::nullopt;
    const PatientHeader patient =
        readPatientHeader(line.hospNum, line.admNum, line.revenueId, result->examination, line.form);
    ResultPrintContext c;
    c.txtTransNo = line.requestNum;
    c.txtTransNum = line.requestNum;
    c.txtHospNo = line.hospNum;
    c.txtAdmNo = line.admNum;
    c.txtSname = patient.lastName;
    c.txtFname = patient.firstName;
    c.txtMname = patient.middleName;
    c.txtAge = patient.age;
    c.txtTest = result->examination;
    c.txtRoomNo = result->roomId;
    c.txtAddress = patient.address;
    c.txtTelNum = patient.telNum;
    c.txtFileNo = result->fileNum.isEmpty() ? patient.fileNumber : result->fileNum;
    c.txtControlNum = result->controlNum;
    c.txtTransDate = result->resultDateText;
    c.txtDoctor = result->doctor;
    c.txtRadio = result->radiologist;
    c.txtRadio2 = result->reader2;
    c.txtRadio3 = result->reader3;
    c.txtRadio4 = result->reader4;
    c.txtRadioID = result->radiologistId;
    c.txtRadioID2 = result->reader2Id;
    c.txtRadioID3 = result->reader3Id;
    c.txtRadioID4 = result->reader4Id;
    if (const auto technologist = resultTechnologist(db, line.resultTable, line.requestTable, line.requestNum))
        c.txtRadTechID = technologist->id;
    c.male = patient.sex == QLatin1String("M");
    c.dtpExamDate = result->examDate;
    c.propRevenueID = line.revenueId;
    c.propGType = line.gtype;
    c.propRequestnum = line.requestNum;
    c.PropHospNum = line.hospNum;
    c.PropRequestStatus = QStringLiteral("V");
    c.RequestDate = result->requestDate;
    c.VerifyByID = result->verifyById;
    c.CivilStatusID = patient.civilStatus;
    c.ResultEquipment = resultEquipment(db, line.revenueId, line.requestNum);
    c.BirthDate = patient.birthDate;
    c.TranscribedByID = result->transcribedById;
    if (core::state().ris.RisMSSClassification) {
        const db::Recordset rs = db.query("SELECT NumCase FROM radiology.tbRadiologyRequests "
                                          "WHERE RequestNum = :request AND RevenueID = :revenue AND HospNum = :hosp",
                                          {{":request", line.requestNum}, {":revenue", line.revenueId},
                                           {":hosp", line.hospNum}});
        c.txtNumcase = rs.empty() ? QString() : rs.text(0, "NumCase");
    }
    return c;
}

} // namespace printing
