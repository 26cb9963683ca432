#pragma once
#include <QString>
#include <QStringList>

namespace db { class Connection; }

// The audit log: one record per save, cancellation, reprint or release, naming who acted, in
// which department and what was done. Every window writes it through audit::write, on the
// connection of its save and inside the save's transaction, so the record stands or falls
// with the rows it describes. A failing write throws, like the save's own statements.
//
//     db::Transaction tx(core::db());
//     ...the save's statements...
//     audit::write(core::db(), audit::acting(), audit::saveInPatientRequest(hospNum, idNum));
//     tx.commit();
namespace audit {

// Who a record names: the acting employee and the department code (the department's form code
// such as "XRAY", or "Result Print" for the print preview).
struct Actor
{
    QString employee;
    QString department;
};

// The employee acting in a save: the administrator who approved it while the department asks
// for an administrator log-in per save, else the logged-in user.
QString actingEmployee();

// Most windows: the acting employee, in the current department.
Actor acting();
// Reprints of slips and the result window's print of a chosen version or with its accession
// number: always the logged-in user, in the current department.
Actor loggedIn();
// The report window names its own user and form (its UserID and Form properties).
Actor reportWindow(const QString &userId, const QString &form);
// The print preview names the user ID typed in it, with "Result Print" for the department.
Actor preview(const QString &typedUserId);

void write(db::Connection &connection, const Actor &actor, const QString &action);

// The action texts, one per action of the windows that write them. Values are placed as given.
QString saveInPatientRequest(const QString &hospNum, const QString &idNum);
QString saveAndPrintInPatientRequest(const QString &hospNum, const QString &idNum);
QString assessmentEntry(const QString &hospNum);
QString saveOpdRequest(const QString &hospNum, const QString &idNum);
QString saveAndPrintOpdRequest(const QString &hospNum, const QString &idNum);
QString reprintAssessmentSlip(const QString &refNum);
QString reprintChargeSlip(const QString &chargeSlipNum);
QString cancelOpdRequest(const QString &idNum, const QString &chargeSlipNum);
QString cancelIpdRequest(const QString &idNum, const QString &chargeSlipNum);
QString cancelResult(const QString &requestNum);
QString saveClearanceOfPatient(const QString &idNum);
QString saveWalkInMasterfile(const QString &walkInNum);
QString saveEditedWalkInData(const QString &hospNum);
QString saveBorrowedFilm(const QString &number);
QString saveReturnedFilm(const QString &number);
QString saveFilm();
QString saveDefaultRadiologist();
QString saveExam();
QString saveNewInterpretation();
QString saveEditedInterpretation();
QString deleteInterpretation(const QString &code);
QString saveUserRights(const QString &employeeId);
QString saveEditedResult(const QString &hospNum, const QString &idNum);
QString saveAndPrintEditedResult(const QString &hospNum, const QString &idNum);
QString saveAndPrintEditedResultWithAccession(const QString &transactionNum, const QString &hospNum,
                                              const QString &idNum);
QString saveResultAsDraft(const QString &hospNum, const QString &idNum);
// The report window adds the admission number; the print preview has none.
QString releasedVerifiedResult(const QString &requestNum, const QString &hospNum, const QString &idNum);
QString releasedVerifiedResult(const QString &requestNum, const QString &hospNum);
QString backLogEntry(const QString &chargeSlipNum);
QString changeRequestingDoctor(const QString &request, const QString &oldDoctor, const QString &newDoctor);
QString changeDoctorTitle(const QString &doctor, const QString &oldTitle, const QString &newTitle,
                          const QString &oldExtension, const QString &newExtension);
QString addReference(const QStringList &values);
QString changeFeatureSetting(const QString &setting, const QString &oldValue, const QString &newValue);

} // namespace audit
