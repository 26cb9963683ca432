#include "results/printing/ResultEmailing.h"

#include "core/PatientAddress.h"
#include "core/State.h"
#include "database/LineMoves.h"
#include "lookups/clsPatientInfo.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/files/PatientFile.h"
#include "platform/mail/MailMessage.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/ResultHeaders.h"
#include "results/printing/ResultPrintContext.h"
#include "results/printing/ResultReports.h"

#include <QDir>
#include <QFile>

namespace printing {

namespace {

const QString EmailUser = QStringLiteral("AdminEmail");

void tell(const QString &text, ui::Style icon)
{
    ui::msgBox(text, ui::Ok | icon, QString::fromLatin1(errors::ErrorTitle));
}

// The section's name, as the e-mailed page's title prints it; the revenue code when it has none.
QString sectionName(db::Connection &db, const QString &revenueId)
{
    const db::Recordset rs = db.query("SELECT SectionName FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
                                      {{":revenue", revenueId}});
    const QString name = rs.empty() ? QString() : rs.text(0, "SectionName").trimmed();
    return name.isEmpty() ? revenueId : name;
}

// The e-mail's texts and its print copy: the copy the result window's Preview writes for the
// line as stored (the names as typed), its subject and body naming the patient and examination
// as the copy does, and the department by the section's name.
struct Composed
{
    QString subject, body;
    QVariantList copy;
    QString birthDate;
    ResultSignatures signatures;
};

Composed compose(db::Connection &db, const StoredLine &line, const QString &interpretation)
{
    const core::State &s = core::state();
    const std::optional<ResultPrintContext> context = storedPrintContext(db, line);
    if (!context)
        throw std::runtime_error("The result of the request is no longer stored.");
    Composed c;
    c.copy = printCopyValues(*context, interpretation, {EmailUser, s.hospital.SiteCode, s.ris.RisMSSClassification, {}});
    c.birthDate = context->BirthDate;
    c.signatures = {s.ris.RisPhysicianSignature, s.ris.RisTechSignature, context->txtRadioID, context->txtRadTechID};
    const QString name = c.copy.value(0).toString();
    const QString exam = context->txtTest;
    const QDateTime resulted = QDateTime::fromString(context->txtTransDate, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    const QString verified = resulted.isValid() ? resulted.date().toString(QStringLiteral("M/d/yyyy")) : QString();
    c.subject = QStringLiteral("Email Result of ") + name + QStringLiteral(" - [") + exam + QLatin1Char(']');
    c.body = QStringLiteral("Patient Name: ") + name + QStringLiteral("\r\n\r\nVerification Date: ") + verified
             + QStringLiteral("\r\nDepartment: ") + sectionName(db, line.revenueId) + QStringLiteral("\r\nProcedure Name: ")
             + exam + QStringLiteral("\r\n\r\n\r\n") + s.ris.RisEmailFooter;
    return c;
}

// The PDF of the opened template, readable by the user alone, in Results_PDF beside the program.
QString writeResultPdf(const QString &fileName)
{
    QString folder;
    if (!files::makeOwnerFolder(ModFunc::AppPath(), QStringLiteral("Results_PDF"), &folder))
        throw std::runtime_error("The folder Results_PDF cannot be made beside the program.");
    const QString path = folder + QLatin1Char('/') + fileName;
    std::shared_ptr<report::Report> &opened = core::state().handover.CurrentReport;
    if (!opened)
        throw std::runtime_error("No report is open to export.");
    // writePdf writes a patient file: its owner's alone before a byte of the result is in it.
    report::writePdf(opened->run(core::db()), path);
    opened.reset();
    return path;
}

} // namespace

QString emailAddressLine(const QString &houseStreet, const QString &barangay, const QString &zipCode,
                         const QString &town, const QString &province)
{
    QString line;
    if (!houseStreet.isEmpty())
        line += houseStreet + QStringLiteral(", ");
    if (!barangay.isEmpty())
        line += barangay + QStringLiteral(", ");
    if (!zipCode.isEmpty())
        line += core::townAndProvince(town, province);
    return line;
}

QString resultPdfName(const QString &hospNum, const QString &revenueId, const QString &requestNum)
{
    return hospNum + QLatin1Char('_') + revenueId + requestNum + QStringLiteral(".pdf");
}

int EmailResult(const QString &gtype, const QString &hospNum, const QString &requestNum, const QString &idNum,
                bool withCharge)
{
    core::State &s = core::state();
    db::Connection &db = core::db();
    clsPatientInfo patient;
    if (!patient.Search(hospNum, QString(), QString(), QString())) {
        tell(QStringLiteral("Patient information not Found. (Ref : spRadio_PatientInfo)"), ui::Critical);
        return 0;
    }
    const db::Recordset result = db.call(QStringLiteral("radiology.spRadio_InquiryResult"), {gtype, requestNum});
    if (result.empty()) {
        tell(QStringLiteral("Patient Result information not Found. (Ref : spRadio_InquiryResult)"), ui::Critical);
        return 0;
    }
    // Decided from the line as stored, not as the list that offered it shows it: a result
    // withdrawn or a line cancelled since the list was loaded is not sent.
    const linemoves::Found stored =
        linemoves::stateOf(db, linemoves::RequestLine{{}, requestNum, {}, s.department.CurrentResultTableName});
    if (!linemoves::startsFrom(linemoves::Move::Release, stored.state)) {
        tell(linemoves::describe(linemoves::Move::Release, stored) + QStringLiteral(" Nothing was sent."),
             ui::Exclamation);
        return 0;
    }
    const db::Recordset interpreted =
        db.call(QStringLiteral("radiology.spRadio_InquiryInterpret"), {gtype, requestNum, hospNum});
    const QString interpretation = interpreted.empty() ? QString() : rtf::fromStored(interpreted.text(0, "Interpretation"));

    // Nothing is written or sent for a patient the message cannot reach.
    const db::Recordset addresses =
        db.query("SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses WHERE HospNum = :hosp "
                 "ORDER BY AddressIndex, ID",
                 {{":hosp", hospNum}});
    QString recipients;
    for (int i = 0; i < addresses.count(); ++i) {
        const QString address = addresses.text(i, "EmailAddress").trimmed();
        if (const auto problem = mail::addressProblem(address)) {
            tell(*problem, ui::Exclamation);
            return 0;
        }
        recipients += address + QLatin1Char(';');
    }
    if (recipients.isEmpty()) {
        tell(QStringLiteral("Patient email address not found."), ui::Information);
        return 0;
    }

    Composed composed;
    try {
        composed = compose(db, {gtype, s.department.CurrentRevenueID, s.department.CurrentDepartmentForm, requestNum,
                                hospNum, idNum, s.department.CurrentResultTableName,
                                s.department.CurrentRequestTableName},
                           interpretation);
        if (s.ris.RisEmailSender.trimmed().isEmpty() || composed.subject.isEmpty() || composed.body.isEmpty()) {
            tell(QStringLiteral("Please contact IT System Administrator for Sender/Subject/Body Message Defaults."),
                 ui::Information);
            return 0;
        }
        // The admission's earlier e-mail copies go first: the template reads the one copy there is.
        db::Transaction tx(db);
        deleteCopies(db, EmailUser, idNum);
        writeCopy(db, composed.copy);
        tx.commit();
        // Laid out as the printed result, signatures and all.
        openResultPage(ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioResultx1"),
                       {sectionName(db, s.department.CurrentRevenueID), s.hospital.HospitalName,
                        s.hospital.HospitalAddress, EmailUser, idNum, composed.birthDate},
                       composed.signatures);
        if (!s.handover.ReportOpened) {
            tell(QStringLiteral("The result's e-mail page could not be laid out: its report did not open. Nothing was sent."),
                 ui::Exclamation);
            return 0;
        }
    } catch (const std::exception &e) {
        tell(QStringLiteral("EXPORT ERROR : \nThere was a problem Generating RPT File. (") + errors::logged(QStringLiteral("E-mailing the result"), e)
                 + QStringLiteral("/LibUpdate~codivo)"),
             ui::Critical);
        return 0;
    }

    std::unique_ptr<TAVEMOClasses::clsTAVEMO> classes;
    try {
        classes = components::factory().createClasses();
        classes->EXEPath = ModFunc::AppPath();
        classes->TAVEMOUser = &s.session.CurrentUser;
    } catch (const std::exception &e) {
        s.handover.CurrentReport.reset();
        tell(QStringLiteral("EXPORT ERROR : \nObjects.Init.Failed.(CRAXDRT8.5|TAVEMOClasses) ") + errors::logged(QStringLiteral("E-mailing the result"), e)
                 + QLatin1Char('.'),
             ui::Critical);
        return 0;
    }

    QString pdf;
    try {
        pdf = writeResultPdf(resultPdfName(hospNum, s.department.CurrentRevenueID, requestNum));
    } catch (const std::exception &e) {
        s.handover.CurrentReport.reset();
        tell(QStringLiteral("EXPORT ERROR : \nReport Export Error. ") + errors::logged(QStringLiteral("E-mailing the result"), e) + QLatin1Char('.'),
             ui::Critical);
        return 0;
    }

    try {
        classes->Remarks = QStringLiteral("|REQ,ID,HN,DE,UID|") + requestNum + QLatin1Char('|') + idNum + QLatin1Char('|')
                           + hospNum + QLatin1Char('|') + s.department.CurrentRevenueID;
        // Released once the message went, in a transaction of its own, as every release is: a
        // result withdrawn while the message was on its way is not marked released.
        const linemoves::RequestLine line{{}, requestNum, {}, s.department.CurrentResultTableName};
        const QString mark = withCharge ? QStringLiteral("1") : QStringLiteral("2");
        classes->AfterEmailSent = [line, mark] {
            db::Connection &c = core::db();
            try {
                db::Transaction tx(c);
                linemoves::move(c, linemoves::Move::Release, line, {QString(), mark});
                tx.commit();
            } catch (const linemoves::Refused &refused) {
                tell(QStringLiteral("The e-mail was sent. ") + refused.message()
                         + QStringLiteral(" The result was not marked released."),
                     ui::Exclamation);
            }
        };
        classes->AddAttachement(pdf);
        QString sender = s.ris.RisEmailSender;
        classes->EMAIL(sender, recipients, composed.subject, composed.body);
    } catch (const std::exception &e) {
        tell(errors::logged(QStringLiteral("E-mailing the result"), e) + QStringLiteral(". (Object Reference TavemoClass_DLL)"), ui::Critical);
    }
    return 0;
}

} // namespace printing
