/*
 * Checks which report documents a request prints, in which order and with which values. Most tests
 * compare the text calls gathered by a recording sink with an exact list, after putting rights and
 * settings into the shared core state that the printing code reads. The later fixtures use the
 * session database: one for the nurse and company lookups, the other to run the launcher on a
 * temporary reports folder.
 */
#include "requests/shared/RequestPrinting.h"

#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "core/SiteLines.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "support/Rows.h"
#include "support/windows/RecordingReportSink.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RequestPrinting : public ::testing::Test
{
protected:
    RequestPrinting()
    {
        // The state is global and not owned by the fixture. These values come back inside the
        // brackets of the expected calls, so a change here must be made there too.
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.hospital.HospitalName = "SAINT DEMO";
        s.hospital.HospitalAddress = "DEMO CITY";
        s.hospital.HospitalExtraLine = "LINE";
        s.session.CurrentUser.employeename = "TESTER, TESS";
        s.session.CurrentUser.employeecode = "E1";
    }
    RecordingReportSink sink;
};

} // namespace

// Which documents each window prints, in which order, how and with which values.
TEST_F(RequestPrinting, TheSettingsChooseTheDocumentsAndHowTheyPrint)
{
    // The brackets hold the report's parameters in order. The form takes the hospital's name
    // before its address and the slip the address before the name, so the two lists can't share
    // one order.
    const QString form = "open RadioConsultationCharged.rpt RADIOLOGY [C41X|XR|SAINT DEMO|DEMO CITY|LINE|TESTER, TESS|H1|]";
    const QString slip = "open ChargeSlip_NewFormat.rpt RADIOLOGY [C41X|1001|XR|DEMO CITY|SAINT DEMO|TESTER, TESS|0]";
    const QString photo = "sub PatientPhoto Patient_data [H1]";
    const QString preview = "show Radiology Request Form preview";
    const QString direct = "show Radiology Request Form direct";
    // In-patient cases print the form first, and only with the right plus either a ward request or
    // the admission setting: "typed, form setting off" has the right but neither of the others, so
    // it gets the slip alone. Out-patient cases put the slip first. The photograph is a sub-report
    // call between the form's open and its show, so it is missing where the out-patient form is
    // only previewed.
    const struct Case {
        const char *name;
        bool outPatient;
        bool right, ward, admForm, opdForm, autoPrint, photo;
        QString revenue;
        QStringList calls;
    } cases[] = {
        {"no right: the slip only", false, false, true, true, false, false, false, "XR", {slip, preview}},
        {"ward request", false, true, true, false, false, false, false, "XR", {form, preview, slip, preview}},
        {"typed, form setting off", false, true, false, false, false, false, false, "XR", {slip, preview}},
        {"typed, form setting on, printed at once", false, true, false, true, false, true, false, "XR",
         {form, direct, slip, direct}},
        {"with the photograph", false, true, true, false, false, false, true, "XR", {form, photo, preview, slip, preview}},
        {"out-patient previews", true, true, false, false, true, false, true, "XR",
         {"preview ChargeSlip_NewFormat.rpt CHARGESLIP [C41X|1001|XR|DEMO CITY|SAINT DEMO|TESTER, TESS|0]",
          "preview RadioConsultationCharged.rpt REQUESTFORM [C41X|XR|SAINT DEMO|DEMO CITY|LINE|TESTER, TESS|H1|]"}},
        {"out-patient at once", true, true, false, false, true, true, true, "XR",
         {slip, direct, form, photo, direct}},
        {"out-patient MD: nothing previewed", true, true, false, false, true, false, false, "MD", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::State &s = core::state();
        // Each case sets every flag it depends on, so nothing is carried over from the case
        // before.
        s.rights.RightPrintRequestForm = c.right;
        s.setup.SetupAdmRequestForm = c.admForm;
        s.setup.SetupOPDRequestForm = c.opdForm;
        s.setup.SetupAutoPrintForms = c.autoPrint;
        s.ris.RisPrintPatientPhoto = c.photo;
        s.department.CurrentRevenueID = c.revenue;
        // The sink keeps adding to its list, and without this the exact comparison would also see
        // the calls of earlier cases.
        sink.calls.clear();
        // The admission number is passed with blanks around it, while the expected slip holds
        // "1001", so this also checks the trimming.
        printing::PrintRequestForm(c.outPatient ? printing::RequestFormVariant::outPatient()
                                                : printing::RequestFormVariant::inPatient(),
                                   {"C41X", " 1001 ", "H1", c.ward});
        EXPECT_EQ(sink.calls, c.calls);
    }
}

// The charge-account window: the form under its setting without the right, for "MD" too; the
// photograph only when printed at once.
TEST_F(RequestPrinting, TheReceivableFormNeedsOnlyItsSetting)
{
    const QString slip = "open ChargeSlip_NewFormat.rpt RADIOLOGY [C41X|1001|MD|DEMO CITY|SAINT DEMO|TESTER, TESS|0]";
    const QString form = "open RadioConsultationCharged.rpt RADIOLOGY [C41X|MD|SAINT DEMO|DEMO CITY|LINE|TESTER, TESS|H1|]";
    const QString direct = "show Radiology Request Form direct";
    // The slip comes before the form in both modes. The photograph setting is on throughout, yet
    // the previews case expects no sub-report call.
    const struct Case {
        const char *name;
        bool opdForm, autoPrint;
        QStringList calls;
    } cases[] = {
        {"at once", true, true, {slip, direct, form, "sub PatientPhoto Patient_data [H1]", direct}},
        {"previews", true, false,
         {"preview ChargeSlip_NewFormat.rpt CHARGESLIP [C41X|1001|MD|DEMO CITY|SAINT DEMO|TESTER, TESS|0]",
          "preview RadioConsultationCharged.rpt REQUESTFORM [C41X|MD|SAINT DEMO|DEMO CITY|LINE|TESTER, TESS|H1|]"}},
        {"form setting off", false, true, {slip, direct}},
    };
    // What is the same for all cases is set once here; the right is off to show that the form
    // doesn't depend on it.
    core::State &s = core::state();
    s.rights.RightPrintRequestForm = false;
    s.ris.RisPrintPatientPhoto = true;
    s.department.CurrentRevenueID = "MD";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.setup.SetupOPDRequestForm = c.opdForm;
        s.setup.SetupAutoPrintForms = c.autoPrint;
        sink.calls.clear();
        printing::PrintRequestForm(printing::RequestFormVariant::chargeAccount(), {"C41X", "1001", "H1", false});
        EXPECT_EQ(sink.calls, c.calls);
    }
}

// The cost-center slip's values by name; the tax number is the hospital's own.
TEST_F(RequestPrinting, TheCostCenterSlipIsFilledByName)
{
    // The administrator's code differs from the user's "E1", so USERID tells which of the two was
    // printed.
    core::state().session.AdminEmployeeCode = "ADM9";
    core::siteLines().TaxNumber = "111-222-333-000";
    printing::CostCenterSlip slip;
    slip.number = "C41X";
    slip.lastName = "DELA ROSA";
    slip.firstName = "JUAN";
    // With no middle name the blank after the first name stays, giving "DELA ROSA, JUAN " below.
    slip.middleName = "";
    slip.company = "H1";
    slip.patientNumber = "1001";
    slip.nurse = "CRUZ, ANA B";
    slip.wardRequest = true;
    slip.withKeys = true;
    printing::PrintChargeSlip(slip);
    EXPECT_EQ(sink.calls, QStringList{"byName ChargeSlip.rpt Charge Slip C41X"});
    // Returns the first value filled under exactly this name. The "<unset>" text keeps a name that
    // was never filled apart from one filled with an empty string.
    const auto value = [&](const char *name) {
        for (const auto &[key, v] : sink.named)
            if (key == QLatin1String(name))
                return v.toString();
        return QStringLiteral("<unset>");
    };
    EXPECT_EQ(value("TITLE"), " COST CENTER SLIP");
    EXPECT_EQ(value("PATIENT"), "DELA ROSA, JUAN ");
    EXPECT_EQ(value("REMARKS"), "");
    EXPECT_EQ(value("REMARKSTITLE"), "Remarks");
    EXPECT_EQ(value("TIN"), "TIN NO. 111-222-333-000");
    EXPECT_EQ(value("USERID"), "E1");
    EXPECT_EQ(value("REQUESTINGNURSE"), "CRUZ, ANA B");
    EXPECT_EQ(value("@REFNUM"), "C41X");
    EXPECT_EQ(value("@REVENUEID"), "XR");

    // The second print changes four inputs at once: the login setting, the tax number, the ward
    // flag and the keys. USERID moves from "E1" to "ADM9", and an empty tax number drops the "TIN
    // NO." prefix with it. The first print did fill @REFNUM, so "<unset>" also shows that the sink
    // holds the values of the latest print only.
    core::state().setup.SetupLoginID = true;
    core::siteLines().TaxNumber.clear();
    slip.wardRequest = false;
    slip.withKeys = false;
    printing::PrintChargeSlip(slip);
    EXPECT_EQ(value("TIN"), "");
    EXPECT_EQ(value("USERID"), "ADM9");
    EXPECT_EQ(value("REMARKSTITLE"), "");
    EXPECT_EQ(value("@REFNUM"), "<unset>");
}

namespace {

class DbSlipValues : public DbSessionTest
{
};

} // namespace

// The nurse's name and the company fall back to what the window holds.
TEST_F(DbSlipValues, NurseAndCompanyFallBackToWhatTheWindowHolds)
{
    insert("password.tbPasswordMain", {{"EmployeeID", "2001"}, {"LastName", "CRUZ"}, {"FirstName", "ANA"}});
    // The account number C01 matches the company added next, which is how an admission leads to a
    // company.
    rows::addAdmission(db(), {.idNum = "1001", .hospNum = "H1", .accountNum = "C01"});
    insert("build_file.tbCoCompany", {{"CompanyID", "C01"}, {"Company", "ACME"}});
    const struct { QString employee, name; } nurses[] = {
        {"2001", "CRUZ, ANA "},        // no middle name: the blank stays
        {"2999", "2999"},              // not on file: the code as it was
        {"", ""},
    };
    for (const auto &n : nurses)
        EXPECT_EQ(printing::nurseName(n.employee), n.name);
    // No admission 9999 exists, so the window's own value comes back, trimmed from " H9 " to "H9".
    EXPECT_EQ(printing::slipCompany("9999", " H9 "), "H9");
    // Admission 1001 leads to company C01, which wins over the "H1" passed in. Only the start of
    // the text is checked.
    EXPECT_TRUE(printing::slipCompany("1001", "H1").startsWith("C01 - ")) << printing::slipCompany("1001", "H1").toStdString();
}

namespace {

class DbRequestPrintingLauncher : public DbSessionTest
{
protected:
    DbRequestPrintingLauncher()
    {
        // The application path is shared by the whole process, so the old one is kept here and put
        // back in the destructor.
        previous = ModFunc::setAppPath(folder.path());
        QDir(folder.path()).mkpath("reports");
        // Only the slip's template is copied, which leaves the request form as the missing one.
        QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/reports/ChargeSlip_NewFormat.rpt"),
                    folder.filePath("reports/ChargeSlip_NewFormat.rpt"));
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.rights.RightPrintRequestForm = true;
    }
    ~DbRequestPrintingLauncher() override { ModFunc::setAppPath(previous); }

    QTemporaryDir folder;
    QString previous;
};

} // namespace

// A missing request form is named, and the charge slip after it is still shown.
TEST_F(DbRequestPrintingLauncher, AMissingTemplateIsNamedAndTheNextDocumentStillPrints)
{
    // The message and the window handler must be in place before printing starts, since both come
    // up during the call.
    frame().messages.expect("RadioConsultationCharged.rpt not exists. Please contact IT Department.");
    bool slipShown = false;
    frame().windows.onShow<frmReport>([&](frmReport &w) {
        slipShown = true;
        w.close();
    });
    // An in-patient ward request prints the form first, so the missing template is met before the
    // slip, and the slip's window proves that printing went on.
    printing::PrintRequestForm(printing::RequestFormVariant::inPatient(), {"C41X", "1001", "H1", true});
    EXPECT_TRUE(slipShown);
}
