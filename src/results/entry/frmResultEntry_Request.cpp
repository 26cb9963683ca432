/*
 * Fills the result window from the database for one request and answers single lookups about its
 * patient, doctor and stored text. LoadRequest comes first, since it sets the numbers and the exam
 * code that the later queries use as keys. LoadHistory then completes the reasons and the
 * diagnosis, and LoadPatientAge supplies the age. LoadNewLayout copies fields already filled into
 * a second set of widgets, so it belongs after the loads whose values it shows. Lookups that find
 * no row return an empty string.
 */
#include "results/entry/frmResultEntry.h"

#include "platform/rtf/StoredForm.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

namespace {

// A column the request row must carry; a NULL there stops the opening.
QString required(const db::Recordset &rs, const char *column)
{
    // Only NULL is refused; an empty string passes. The message names the column, for example "The
    // request has no Code."
    if (rs.isNull(0, column))
        throw std::runtime_error(std::string("The request has no ") + column + '.');
    return rs.text(0, column);
}

QString dateText(const db::Recordset &rs, const char *column)
{
    // A missing date becomes an empty field. A valid one is written month first, so 5 March 2024
    // gives "03/05/2024".
    const QDateTime when = rs.dateTime(0, column);
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// "First Middle Last": a NULL middle or last name adds nothing, an empty one its blank.
QString requestingDoctor(const db::Recordset &rs)
{
    // With first name "A", a NULL middle name and last name "C" the result is "A C"; an empty
    // middle name gives two blanks between them.
    QString name = rs.text(0, "DrFirstName");
    for (const char *column : {"DrMiddleName", "DrLastName"})
        if (!rs.isNull(0, column))
            name += QLatin1Char(' ') + rs.text(0, column);
    return name;
}

} // namespace

// Reads the first row and fills the fields in order. An exception from a required column goes to
// the caller, with the fields above it already filled and the dates at the end not yet set. If no
// row is found, the request fields keep what they held and only those dates are set.
void frmResultEntry::LoadRequest(const QString &requestNum)
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_LoadRequest"), {propGType, requestNum});
    if (!rs.empty()) {
        // Kept for later queries: LoadHistory and applySiteEnd both use it as the item's key.
        ExamID = required(rs, "Code");
        txtHospNo->setText(required(rs, "HospNum"));
        txtAdmNo->setText(required(rs, "IdNum"));
        txtAdmDate->setText(dateText(rs, "AdmDate"));
        txtRoomNo->setText(required(rs, "RoomID"));
        txtTransNo->setText(required(rs, "RequestNum"));
        txtTransDate->setText(dateText(rs, "TransDate"));
        // Holds the formatted text, not a date value, and is empty when the row has no transaction
        // date.
        RequestDate = txtTransDate->text();
        txtFileNo->setText(rs.text(0, "FileNum"));
        // A value other than "M" or "F" leaves both buttons as they were.
        const QString sex = rs.text(0, "Sex");
        if (sex == QLatin1String("M"))
            optSex[0]->setChecked(true);
        else if (sex == QLatin1String("F"))
            optSex[1]->setChecked(true);
        txtTest->setText(rs.text(0, "Description"));
        txtProcedure->setText(rs.text(0, "Description"));
        txtDoctorID->setText(rs.text(0, "DoctorID"));
        // There are three cases: a blank ID means no doctor, "0" takes the name written in the
        // row's DoctorName, and any other ID has its name put together from the row's separate
        // name columns.
        const QString doctorId = txtDoctorID->text().trimmed();
        if (doctorId.isEmpty())
            txtDoctor->clear();
        else if (doctorId == QLatin1String("0"))
            txtDoctor->setText(rs.text(0, "DoctorName"));
        else
            txtDoctor->setText(requestingDoctor(rs));
        // ControlNum is needed as a number for the addition below, so NULL is refused here, as
        // required() does for the text columns.
        if (rs.isNull(0, "ControlNum"))
            throw std::runtime_error("The request has no ControlNum.");
        // Shows the number after the stored one, padded with zeros to ten digits: 41 becomes
        // "0000000042". A longer number is not cut.
        txtControlNum->setText(QStringLiteral("%1").arg(rs.integer(0, "ControlNum") + 1, 10, 10, QLatin1Char('0')));
        txtReason->setText(rs.text(0, "ImagingReason").trimmed());
        txtSurgical->setText(rs.text(0, "SurgicalReason").trimmed());
    }
    // The time comes from the server, so the workstation's clock has no say in the result date.
    // The exam date gets the same day at midnight.
    const QDateTime now = StoredProcs::GetServerDateTime();
    dtpResultDate->setDateTime(now);
    dtpExamDate->setDateTime(QDateTime(now.date(), QTime(0, 0)));
}

// These are one-time copies with no link between the widgets, so a source field that changes later
// needs another call.
void frmResultEntry::LoadNewLayout()
{
    txtPatientName->setText(txtSname->text() + QStringLiteral(", ") + txtFname->text() + QLatin1Char(' ')
                            + txtMname->text());
    txtHospitalNo->setText(txtHospNo->text());
    txtRefPhysician->setText(txtDoctor->text());
    txtPatientAddress->setText(txtAddress->text());
    txtIDNum->setText(txtAdmNo->text());
    txtRoomNum->setText(txtRoomNo->text());
    txtRadiologist->setText(txtRadio->text());
    txtTransNum->setText(txtTransNo->text());
    txtAgeSex->setText(txtAge->text() + QStringLiteral(" / ")
                       + (optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
    txtDateVerified->setText(dtpResultDate->dateTime().toString(QStringLiteral("MM/dd/yyyy")));
}

void frmResultEntry::LoadHistory()
{
    db::Connection &db = core::db();
    // Decided once, before txtReason is overwritten below, because several later steps depend on
    // whether the request itself brought a reason.
    const bool noReason = txtReason->text().trimmed().isEmpty();
    QString nurseRemarks;
    if (noReason) {
        const db::Recordset rs = db.query(
            "SELECT COALESCE(Remarks, '') AS Remarks FROM station.tbNurseCommunicationFile "
            "WHERE RevenueID = :revenue AND IDNum = :idnum AND ItemID = :item",
            {{":revenue", propRevenueID}, {":idnum", txtAdmNo->text()}, {":item", ExamID}});
        if (!rs.empty())
            nurseRemarks = rs.text(0, "Remarks").replace(QLatin1Char('\''), QLatin1Char('`'));
    }
    const db::Recordset history =
        db.call(QStringLiteral("radiology.Rad_print_Diagnosis"), {txtTransNo->text(), propRevenueID});
    // Lets the code below read columns without checking for a row each time: an empty history
    // gives an empty string for each name.
    const auto column = [&history](const char *name) { return history.empty() ? QString() : history.text(0, name); };
    if (noReason) {
        const QString reason = column("ImagingReason");
        // The history's own imaging reason wins. Otherwise the nurse's remark and the chief
        // complaint are joined, so "cough" and "fever" give "cough; fever".
        txtReason->setText(!reason.isEmpty() ? reason : nurseRemarks + QStringLiteral("; ") + column("ChiefComplaint"));
        txtSurgical->setText(!txtSurgical->text().isEmpty() ? column("SurgicalReason")
                                                            : QStringLiteral("No Surgical History."));
    }
    // Set on each call, whether or not the request had a reason.
    txtAdmDiagnosis->setText(column("BriefHistory"));
}

// The sort order makes the choice stable: a user linked to several doctor rows always gets the
// first DoctorID.
QString frmResultEntry::GetDocID(const QString &employeeCode) const
{
    const db::Recordset rs = core::db().query(
        "SELECT DoctorID FROM build_file.tbCoDoctor WHERE UserID = :user ORDER BY DoctorID", {{":user", employeeCode}});
    return rs.empty() ? QString() : rs.text(0, "DoctorID");
}

namespace {

// The physical examination's findings of an admission; only X-ray and ultrasound have them.
QString physicalExamination(const QString &revenueId, const QString &idNum, const char *column)
{
    // Other departments get an empty string without a trip to the database.
    if (revenueId != QLatin1String("XR") && revenueId != QLatin1String("US"))
        return {};
    // The column is one of the two names below, never a value.
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT %1 AS Findings FROM register.tbPhysicalExamination WHERE idNum = :idnum LIMIT 1")
            .arg(QLatin1String(column)),
        {{":idnum", idNum}});
    return rs.empty() ? QString() : rs.text(0, "Findings");
}

} // namespace

QString frmResultEntry::GetFindings(const QString &idNum) const
{
    return physicalExamination(propRevenueID, idNum, "XrayFindings");
}

QString frmResultEntry::GetRemarks(const QString &idNum) const
{
    return physicalExamination(propRevenueID, idNum, "XrayFindingsNote");
}

QString frmResultEntry::GetMammogramNum(const QString &hospNum) const
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetMammoGram"), {hospNum});
    return rs.empty() ? QString() : rs.text(0, "MAMMONum");
}

// A failure is logged and shown here and goes no further, so an age that cannot be read does not
// stop the caller; the field then keeps its text. A missing row or an empty age shows as "0".
void frmResultEntry::LoadPatientAge()
{
    try {
        const db::Recordset rs =
            core::db().call(QStringLiteral("radiology.spGlobal_ViewAge"), {txtHospNo->text().trimmed()});
        const QString age = rs.empty() ? QString() : rs.text(0, "Age");
        txtAge->setText(age.isEmpty() ? QStringLiteral("0") : age);
    } catch (const std::exception &error) {
        ui::msgBox(errors::logged(this, error), ui::Ok, QStringLiteral("Radiology"));
    }
}

// Request number and department together select the result. The stored text passes through
// rtf::fromStored before it is returned, so callers should not convert it again.
QString frmResultEntry::GetInterpretation() const
{
    const db::Recordset rs = core::db().query(
        "SELECT Interpretation FROM radiology.tbRadiologyResults WHERE RequestNum = :request AND RevenueID = :revenue",
        {{":request", propRequestnum}, {":revenue", propRevenueID}});
    return rs.empty() ? QString() : rtf::fromStored(rs.text(0, "Interpretation"));
}
