/*
 * Decides who an audit record names and words what was done, then writes both with one stored
 * procedure call. A caller picks an actor, builds the action text and hands both to write with its
 * own connection. The actor comes from the session, the department and a process-wide save actor,
 * which overrides the other two sources of the employee while it is set. The text builders touch
 * no state and no database; their exact wording, blanks and punctuation become the stored record.
 */
#include "core/AuditLog.h"
#include "core/SaveActor.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace audit {

namespace {

// A function-local static is built at its first use, so it is ready however early in the process a
// caller asks.
QString &currentSaveActor()
{
    static QString actor;
    return actor;
}

} // namespace

// Returns a reference to the live variable: a caller that wants to put the earlier value back
// after a nested save must copy it before calling setSaveActor.
const QString &saveActor()
{
    return currentSaveActor();
}

// The value holds until the next call. Passing empty text ends the override, because
// actingEmployee reads empty as no save under way.
void setSaveActor(const QString &employee)
{
    currentSaveActor() = employee;
}

QString actingEmployee()
{
    const core::State &s = core::state();
    // Inside a save, the user it started with, whatever department its current line is in.
    if (!saveActor().isEmpty())
        return saveActor();
    // Reached only without a save actor. With administrator A7 and logged-in user U3, the record
    // names A7 while SetupLoginID is on and U3 while it is off.
    return s.setup.SetupLoginID ? s.session.AdminEmployeeCode : s.session.CurrentUser.employeecode;
}

Actor acting()
{
    return {actingEmployee(), core::state().department.CurrentDepartmentForm};
}

// Passes over both the save actor and the approving administrator, so the record names the
// logged-in user even when called in the middle of a save.
Actor loggedIn()
{
    return {core::state().session.CurrentUser.employeecode, core::state().department.CurrentDepartmentForm};
}

Actor reportWindow(const QString &userId, const QString &form)
{
    return {userId, form};
}

// The ID is typed by hand, so blanks around it are cut: " U3 " is recorded as "U3". The current
// department is not consulted.
Actor preview(const QString &typedUserId)
{
    return {typedUserId.trimmed(), QStringLiteral("Result Print")};
}

// The procedure takes its values by position: employee, department, action. All three are text, so
// a swapped pair would compile and be caught by no type check.
void write(db::Connection &connection, const Actor &actor, const QString &action)
{
    connection.call(QStringLiteral("build_file.spBuild_LogUserUpdate"), {actor.employee, actor.department, action});
}

// Hospital number 34 and admission 56 give "SAVE IN-PATIENT REQUEST; HOSPNUM:34; IDNUM:56".
QString saveInPatientRequest(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("SAVE IN-PATIENT REQUEST; HOSPNUM:") + hospNum + QLatin1String("; IDNUM:") + idNum;
}

// The wording is "IPD" here but "IN-PATIENT" in the plain save, so a search of the log for one of
// them misses the other.
QString saveAndPrintInPatientRequest(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("SAVE/PRINT IPD REQUEST; HOSPNUM:") + hospNum + QLatin1String("; IDNUM:") + idNum;
}

// Carries the hospital number alone; unlike the request texts it has no IDNUM part.
QString assessmentEntry(const QString &hospNum)
{
    return QLatin1String("ASSESSMENT ENTRY; HOSPNUM:") + hospNum;
}

QString saveOpdRequest(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("SAVE OPD REQUEST; HOSPNUM:") + hospNum + QLatin1String("; IDNUM:") + idNum;
}

QString saveAndPrintOpdRequest(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("SAVE/PRINT OPD REQUEST; HOSPNUM:") + hospNum + QLatin1String("; IDNUM:") + idNum;
}

QString reprintAssessmentSlip(const QString &refNum)
{
    return QLatin1String("REPRINT ASSESSMENT SLIP; REFNUM:") + refNum;
}

// The slip's label is CSNUM here, while the cancellation texts use "CSNO.:"; a search by label has
// to cover both.
QString reprintChargeSlip(const QString &chargeSlipNum)
{
    return QLatin1String("REPRINT CHARGE SLIP; CSNUM:") + chargeSlipNum;
}

// The cancellation texts run the charge-slip key on after the number, with no separator.
QString cancelOpdRequest(const QString &idNum, const QString &chargeSlipNum)
{
    // Visit 56 and slip C7X give "CANCEL OPD REQUEST; IDNUM:56CSNO.:C7X".
    return QLatin1String("CANCEL OPD REQUEST; IDNUM:") + idNum + QLatin1String("CSNO.:") + chargeSlipNum;
}

QString cancelIpdRequest(const QString &idNum, const QString &chargeSlipNum)
{
    return QLatin1String("CANCEL IPD REQUEST; IDNUM:") + idNum + QLatin1String("CSNO.:") + chargeSlipNum;
}

QString cancelResult(const QString &requestNum)
{
    // The request number stands in round brackets, without a label: request 12 reads "CANCEL
    // RESULT (12)".
    return QLatin1String("CANCEL RESULT (") + requestNum + QLatin1Char(')');
}

QString saveClearanceOfPatient(const QString &idNum)
{
    return QLatin1String("SAVE CLEARANCE OF PATIENT; IDNUM:") + idNum;
}

QString saveWalkInMasterfile(const QString &walkInNum)
{
    return QLatin1String("SAVE WALK-IN MASTERFILE; WALKINNUM:") + walkInNum;
}

QString saveEditedWalkInData(const QString &hospNum)
{
    return QLatin1String("SAVE EDITED WALK-IN DATA; WALKINNUM:") + hospNum;
}

QString saveBorrowedFilm(const QString &number)
{
    return QLatin1String("SAVE BORROWED FILM; IDNUM:") + number;
}

QString saveReturnedFilm(const QString &number)
{
    return QLatin1String("SAVE RETURNED FILM; IDNUM:") + number;
}

// A fixed text: the record shows who saved and in which department, but not which film.
QString saveFilm()
{
    return QStringLiteral("SAVE FILM");
}

QString saveDefaultRadiologist()
{
    return QStringLiteral("SAVE DEFAULT RADIOLOGIST");
}

QString saveExam()
{
    return QStringLiteral("SAVE/ADD/EDIT EXAM");
}

QString saveNewInterpretation()
{
    return QStringLiteral("SAVE NEW INTERPRETATION");
}

QString saveEditedInterpretation()
{
    return QStringLiteral("SAVE EDITED INTERPRETATION");
}

QString deleteInterpretation(const QString &code)
{
    return QStringLiteral("DELETE INTERPRETATION; CODE:") + code;
}

QString saveUserRights(const QString &employeeId)
{
    return QLatin1String("SAVE/EDIT USER RIGHTS; EMPLOYEEID:") + employeeId;
}

// The result window's texts put the blank before the semicolon of the admission number.
QString saveEditedResult(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("SAVE EDITED RESULT; HOSPNUM:") + hospNum + QLatin1String(" ;IDNUM:") + idNum;
}

QString saveAndPrintEditedResult(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("SAVE/PRINT EDITED RESULT; HOSPNUM:") + hospNum + QLatin1String(" ;IDNUM:") + idNum;
}

QString saveAndPrintEditedResultWithAccession(const QString &transactionNum, const QString &hospNum,
                                              const QString &idNum)
{
    // The accession number sits in braces right after the action: 9, 34 and 56 give "SAVE/PRINT
    // EDITED RESULT{ACCNO:9}; HOSPNUM:34 ;IDNUM:56".
    return QLatin1String("SAVE/PRINT EDITED RESULT{ACCNO:") + transactionNum + QLatin1String("}; HOSPNUM:") + hospNum
           + QLatin1String(" ;IDNUM:") + idNum;
}

QString saveResultAsDraft(const QString &hospNum, const QString &idNum)
{
    return QLatin1String("Click Save as Draft for patient") + hospNum + QLatin1String(" ;IDNUM:") + idNum;
}

QString releasedVerifiedResult(const QString &requestNum, const QString &hospNum, const QString &idNum)
{
    // Extends the two-argument overload, so a change to the shared wording reaches both windows'
    // records. Request 12, hospital number 34 and admission 56 give "RELEASED VERIFIED RESULT{12};
    // HOSPNUM:34 ;IDNUM:56".
    return releasedVerifiedResult(requestNum, hospNum) + QLatin1String(" ;IDNUM:") + idNum;
}

QString releasedVerifiedResult(const QString &requestNum, const QString &hospNum)
{
    return QLatin1String("RELEASED VERIFIED RESULT{") + requestNum + QLatin1String("}; HOSPNUM:") + hospNum;
}

QString backLogEntry(const QString &chargeSlipNum)
{
    return QLatin1String("Back Log entry. Chargeslip : ") + chargeSlipNum;
}

QString changeRequestingDoctor(const QString &request, const QString &oldDoctor, const QString &newDoctor)
{
    // An empty value is not marked: with no old doctor, two blanks stand between "From" and "To".
    return QLatin1String("Change Requesting Doctor ") + request + QLatin1String(" From ") + oldDoctor
           + QLatin1String(" To ") + newDoctor;
}

QString changeDoctorTitle(const QString &doctor, const QString &oldTitle, const QString &newTitle,
                          const QString &oldExtension, const QString &newExtension)
{
    // Title and extension are both written even when just one of them changed, so the old and new
    // values of the other read the same. The text ends in a blank.
    return QLatin1String("Change Doctor`s Title ") + doctor + QLatin1String(" From ") + oldTitle + QLatin1String(" To ")
           + newTitle + QLatin1String(" And Doctors Extension Name From ") + oldExtension + QLatin1String(" to ")
           + newExtension + QLatin1Char(' ');
}

QString changeFeatureSetting(const QString &setting, const QString &oldValue, const QString &newValue)
{
    return QLatin1String("Change Feature Setting ") + setting + QLatin1String(" From ") + oldValue
           + QLatin1String(" To ") + newValue;
}

QString addReference(const QStringList &values)
{
    // Each value is followed by a blank, so A and B give "Add Refference; +A B " and an empty list
    // leaves the prefix alone.
    QString text = QStringLiteral("Add Refference; +");
    for (const QString &value : values)
        text += value + QLatin1Char(' ');
    return text;
}

} // namespace audit
