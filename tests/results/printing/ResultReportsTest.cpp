/*
 * Checks how a radiology result becomes a printed report: what each user may do with it, the
 * values of its print copy, the calls that open its templates and the PDFs that come out. One
 * verified result and matching settings are the common start; a test changes a field or two and
 * hands them to the printing functions. The outcome is seen through a recording sink, through a
 * PDF printer lent to the launcher, or by running the report left in the shared state. The program
 * folder and the direct printer are shared too, so tests that replace them put the earlier ones
 * back.
 */
#include "results/printing/ResultReports.h"

#include "core/DoctorLookups.h"
#include "core/State.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/settings/UserSettings.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "results/entry/ResultWindowFixture.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/ResultPrintContext.h"
#include "support/ReportText.h"
#include "support/TestFrame.h"
#include "support/windows/RecordingReportSink.h"
#include "support/windows/TemplateFolder.h"

#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// MERCADO's verified chest film of the demo (XR-240007), as the result window holds it.
printing::ResultPrintContext mercado()
{
    printing::ResultPrintContext c;
    // Both numbers start out alike. The unverified case further down changes txtTransNo alone, and
    // that is enough to empty the copy's 22nd value.
    c.txtTransNo = c.txtTransNum = QStringLiteral("XR-240007");
    // The blanks around this and several other boxes let the tests tell a trimmed value from one
    // passed on as it stands: the print copy gets "100103", the report window " 100103 ".
    c.txtHospNo = QStringLiteral(" 100103 ");
    c.txtAdmNo = QStringLiteral("24101OP");
    c.txtSname = QStringLiteral(" MERCADO ");
    c.txtFname = QStringLiteral("ALMA ");
    c.txtMname = QStringLiteral("REYES");
    c.txtAge = QStringLiteral("41");
    c.txtTest = QStringLiteral(" CHEST PA/LATERAL ");
    c.txtRoomNo = QStringLiteral("OPD");
    c.txtAddress = QStringLiteral("8 Mabuhay St., San Isidro");
    c.txtTelNum = QStringLiteral(" 8921 ");
    c.txtFileNo = QStringLiteral("X-000102");
    c.txtControlNum = QStringLiteral("42");
    // Her film's result date as the window shows it; the request itself is of the day before.
    c.txtTransDate = QStringLiteral("03/10/2026 10:50:00");
    // This is the copy's 26th value. It differs from the date in txtTransDate, so a copy that took
    // the wrong one would show it.
    c.RequestDate = QStringLiteral("03/09/2026");
    c.txtNumcase = QStringLiteral("MSS-7");
    c.txtDoctor = QStringLiteral("PASCUAL, LOURDES");
    c.txtRadio = QStringLiteral(" MARIA LOURDES DELA CRUZ ");
    c.txtRadioID = QStringLiteral(" D0007");
    c.txtRadTechID = QStringLiteral(" 1002");
    c.male = false;
    // The copy's 11th value, printed as 03/10/2026 11:05:09. It falls on the same day as
    // txtTransDate, so only the time tells the two apart.
    c.dtpExamDate = QDateTime(QDate(2026, 3, 10), QTime(11, 5, 9));
    c.propRevenueID = QStringLiteral("XR");
    c.propGType = QStringLiteral("1");
    // The copy carries the status in words, not as this code: 2 comes out as "Married".
    c.CivilStatusID = QStringLiteral("2");
    c.ResultEquipment = QStringLiteral("CR-1");
    c.BirthDate = QStringLiteral("05/02/1984");
    c.TranscribedByID = QStringLiteral("1002");
    return c;
}

// Adds to the result window's fixture the hospital and user that the printing code finds in the
// shared state, and helpers for the settings it is handed or reads from the user's store.
class DbResultReports : public DbResultWindow
{
protected:
    DbResultReports()
    {
        core::State &s = core::state();
        s.hospital.HospitalName = QStringLiteral("Saint Demo General Hospital");
        s.hospital.HospitalAddress = QStringLiteral("1 Demo Road, Demo City");
        s.session.CurrentUser.Initial = QStringLiteral("MLD");
    }

    // Repeats the hospital and initials that the constructor puts in the shared state, since the
    // printing functions take them as an argument. Tests that expect a signature switch it on in
    // their own copy.
    printing::ResultReportSettings settings() const
    {
        printing::ResultReportSettings s;
        s.hospitalName = QStringLiteral("Saint Demo General Hospital");
        s.hospitalAddress = QStringLiteral("1 Demo Road, Demo City");
        // Two separate fields that start alike. The clerk cases change employeeCode only, so the
        // right to print is tested without changing the user the report is run for.
        s.employeeCode = s.reportUser = QStringLiteral("1003");
        s.initials = QStringLiteral("MLD");
        return s;
    }

    // Both values are stored as text, which is what lets a test put in a count such as "two". The
    // settings outlive the call, so a later print in the same test still follows them.
    static void setPrinting(const char *direct, const char *copies)
    {
        settings::SaveSetting("RURUVORIRUZERAD", "RESULTENTRY", "DIRECTRESULTPRINTING", direct);
        settings::SaveSetting("RURUVORIRUZERAD", "RESULTENTRY", "RESULTPRINTCOPIES", copies);
    }

    // Joins the values with bars so that a whole copy compares as one string. A value may hold
    // bars of its own, so the pieces of the joined text can outnumber the values.
    static QString text(const QVariantList &values)
    {
        QStringList texts;
        for (const QVariant &v : values)
            texts << v.toString();
        return texts.join('|');
    }
};

} // namespace

TEST(ResultReportKind, ByVerificationAndWhoPrints)
{
    // The flags are whether the result is verified, whether the user is a doctor, and whether the
    // user has the right to print. Either of the last two is enough for a verified result; neither
    // matters for a draft.
    struct Case { bool verified, doctor, right; const char *kind, *title; };
    const Case cases[] = {
        {true, true, false, "PRINTRESULT", "Patient's Examination Result Viewing and Printing"},
        {true, false, true, "PRINTRESULT", "Patient's Examination Result Viewing and Printing"},
        {true, false, false, "VIEWRESULTONLY", "--[Patient's Examination Result Viewing Only]--"},
        // A draft is shown to anyone, with no caption and no release on its print.
        {false, true, true, "", ""},
        {false, false, false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.verified << c.doctor << c.right);
        const printing::ReportKind kind = printing::resultReportKind(c.verified, c.doctor, c.right);
        EXPECT_EQ(kind.kind, c.kind);
        EXPECT_EQ(kind.title, c.title);
    }
}

// The values of the print copy, whole for the verified film, then what each case changes.
TEST_F(DbResultReports, ThePrintCopyValues)
{
    // The apostrophe is there to be changed: the expected copy holds "patient`s", with a backtick
    // in its place.
    const QString rtf = QStringLiteral("{\\rtf1 The patient's film.}");
    // The expected text splits at its bars into 34 pieces, while a copy without a case number has
    // 28 values; the other six bars belong to the values themselves.
    EXPECT_EQ(text(printing::printCopyValues(mercado(), rtf, {"1003", "", false, ""})).toStdString(),
              "MERCADO, ALMA REYES|100103|PASCUAL, LOURDES, M.D.|CHEST PA/LATERAL|Married|41|FEMALE|24101OP|XR-240007|"
              "OPD|03/10/2026 11:05:09|{\\rtf1 The patient`s film.}|MARIA LOURDES DELA CRUZ, M.D.|"
              "8 Mabuhay St., San Isidro|8921|X-000102|42|1003||Remarks||D0007|||XR|03/09/2026|CR-1|0|0|0|0|0|0|0");

    struct Case
    {
        const char *name;
        // Receives fresh copies of the context and the options, so a case may alter either one
        // without touching the cases after it.
        std::function<void(printing::ResultPrintContext &, printing::CopyOptions &)> change;
        int position;          // 1-based, as the procedure numbers them
        const char *expected;
    };
    const QString longAddress = QStringLiteral("Rm 5, O'Donnell Bldg., ") + QString(47, 'x');   // 70 characters
    // The readers follow different rules. With no name the first still prints ", M.D.", while the
    // second stays empty even when it has a code. A named reader's suffix depends on the code:
    // D0012 adds ", DPBA" and X9 adds nothing. The patient's name keeps the apostrophe that the
    // result text and the address lose.
    const Case cases[] = {
        {"another site's first reader", [](auto &, auto &o) { o.siteCode = "ZIVE"; }, 13,
         "MARIA LOURDES DELA CRUZ, M.D."},
        {"a first reader with no name", [](auto &c, auto &) { c.txtRadio.clear(); }, 13, ", M.D."},
        {"an empty second reader with a code", [](auto &c, auto &) { c.txtRadioID2 = "D0007"; }, 19, ""},
        {"a second reader", [](auto &c, auto &) { c.txtRadio2 = " Second "; c.txtRadioID2 = "D0012"; }, 19,
         "Second, M.D., DPBA"},
        {"a fourth reader", [](auto &c, auto &) { c.txtRadio4 = "Fourth"; c.txtRadioID4 = "X9"; }, 24, "Fourth, M.D."},
        {"an unverified result", [](auto &c, auto &) { c.txtTransNo = "XR-240006"; }, 22, ""},
        {"a blank requesting doctor", [](auto &c, auto &) { c.txtDoctor = "   "; }, 3, ""},
        {"a name with an apostrophe is kept", [](auto &c, auto &) { c.txtSname = "O'HARA"; }, 1, "O'HARA, ALMA REYES"},
        {"a version", [](auto &, auto &o) { o.version = "3"; }, 21, "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printing::ResultPrintContext context = mercado();
        printing::CopyOptions options{"1003", "", false, ""};
        c.change(context, options);
        const QVariantList values = printing::printCopyValues(context, rtf, options);
        // Stops the test before the index below could run past the end. The length holds for each
        // of these cases because none of them asks for the case number.
        ASSERT_EQ(values.size(), 28);
        EXPECT_EQ(values[c.position - 1].toString().toStdString(), c.expected);
    }

    // At QOVA the first reader is the doctor's specialization as the look-up gives it, for the
    // code box's text as it stands.
    printing::ResultPrintContext atQova = mercado();
    // Replaces the sample's " D0007", which has a leading blank, so that the copy and the direct
    // look-up below are both given the bare code.
    atQova.txtRadioID = QStringLiteral("D0007");
    const QVariantList qova = printing::printCopyValues(atQova, rtf, {"1003", "QOVA", false, ""});
    // Without this check and the next, the comparison with the look-up would also pass if both
    // sides came back empty.
    EXPECT_FALSE(qova[12].toString().isEmpty());
    EXPECT_TRUE(qova[12].toString().contains('|'));
    EXPECT_EQ(qova[12], ModFunc::GetDoctorSpecialization(atQova.txtRadioID));

    // An address of 70 characters is cut to 60, then its apostrophe stored as a backtick.
    printing::ResultPrintContext far = mercado();
    // The text before the x's is 23 characters long, so a cut at 60 leaves 37 of the 47. The
    // backtick replaces the apostrophe one for one and does not change the length.
    far.txtAddress = longAddress;
    EXPECT_EQ(printing::printCopyValues(far, rtf, {"1003", "", false, ""})[13],
              QStringLiteral("Rm 5, O`Donnell Bldg., ") + QString(37, 'x'));

    // The case number is sent only with the MSS classification.
    const QVariantList withCase = printing::printCopyValues(mercado(), rtf, {"1003", "", true, ""});
    // The case number is added after the usual 28 values, so the positions of the others do not
    // move.
    ASSERT_EQ(withCase.size(), 29);
    EXPECT_EQ(withCase[28], "MSS-7");
}

// The result template through the launcher: its six values and the sub-reports' codes as the
// settings ask, then the report window in the mode of who prints.
TEST_F(DbResultReports, TheResultTemplateGetsItsValuesAndSubreports)
{
    // setAppPath returns the folder it replaces, which is kept here and put back at the end of the
    // test.
    const QString appPath = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    setPrinting("0", "1");
    struct Case { bool physician, tech; bool right; QStringList calls; const char *kind; };
    // The six values stand between the bars in the order the template declares its parameters:
    // title, hospital, address, user, admission number and birth date. The title is empty, hence
    // the leading bar.
    const QString open = QStringLiteral(
        "open RadioResult.rpt RADIOLOGY [|Saint Demo General Hospital|1 Demo Road, Demo City|1003|24101OP|05/02/1984]");
    // The signature codes arrive trimmed, D0007 and 1002, although the context holds them with a
    // leading blank. The physician's sub-report is opened before the technician's, and both come
    // between the open and the show, because the calls are compared in order.
    const Case cases[] = {
        {true, true, false,
         {open, "sub Signature.rpt Build_file [D0007]", "sub TechSignature.rpt Build_file [1002]",
          "show Patient's Examination Result Viewing and Printing preview"},
         "PRINTRESULT"},
        {false, true, false,
         {open, "sub TechSignature.rpt Build_file [1002]", "show Patient's Examination Result Viewing and Printing preview"},
         "PRINTRESULT"},
        {false, false, false, {open, "show Patient's Examination Result Viewing and Printing preview"}, "PRINTRESULT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.calls.join(' ').toStdString());
        printing::ResultReportSettings s = settings();
        s.physicianSignature = c.physician;
        s.techSignature = c.tech;
        // The sink is not passed to the call below, so it must already exist when the report is
        // opened. A new one for each case starts with no calls recorded.
        RecordingReportSink reports;
        printing::OpenResultReport(mercado(), s);
        EXPECT_EQ(reports.calls.join('\n').toStdString(), c.calls.join('\n').toStdString());
        ASSERT_EQ(reports.showings.size(), 1u);
        const auto &shown = reports.showings[0];
        EXPECT_EQ(shown.typeReport, c.kind);
        EXPECT_EQ(shown.copies, 1);
        EXPECT_EQ(shown.unused, "1");
        EXPECT_EQ(shown.requestNum, "XR-240007");
        // Unlike the print copy, the window is given the hospital number with its blanks.
        EXPECT_EQ(shown.hospNum, " 100103 ");
        EXPECT_EQ(shown.idNum, "24101OP");
    }

    // Employee 1002 is no doctor: without right 39 the result is only viewed.
    printing::ResultReportSettings clerk = settings();
    clerk.employeeCode = "1002";
    RecordingReportSink reports;
    printing::OpenResultReport(mercado(), clerk);
    ASSERT_EQ(reports.showings.size(), 1u);
    EXPECT_EQ(reports.showings[0].typeReport, "VIEWRESULTONLY");
    EXPECT_EQ(reports.showings[0].title, "--[Patient's Examination Result Viewing Only]--");

    // A copy count that is no whole number fails before anything is shown.
    setPrinting("1", "two");
    // The message has to be announced before the call that raises it; verify() then settles
    // whether it came.
    frame().messages.expect("Type mismatch");
    RecordingReportSink refused;
    printing::OpenResultReport(mercado(), settings());
    frame().messages.verify();
    EXPECT_TRUE(refused.showings.empty());
    // The refusal must also leave no report in the shared state, where a later open or print would
    // find it.
    EXPECT_FALSE(core::state().handover.CurrentReport);
    ModFunc::setAppPath(appPath);
}

// Through the report launcher on a program folder of the test's own: a template without the
// sub-report asked for, a direct print in two copies, a view-only result printed directly, and
// a customised template alone.
TEST_F(DbResultReports, TheLauncherPrintsRefusesAndTellsWhatIsMissing)
{
    TemplateFolder folder;
    // Declares the six parameters in the order the launcher sends them, but embeds only the
    // technician's sub-report, so a request for the physician's has nothing to match. The
    // sub-report prints its code as "Tech 1002", which shows in the PDF that the value got there.
    folder.write("RadioResult.rpt", R"(<report page="A5">
  <parameter name="Title"/><parameter name="Hospital"/><parameter name="Address"/>
  <parameter name="UserID"/><parameter name="AdmNum"/><parameter name="BirthDate"/>
  <title><text>{?AdmNum} born {?BirthDate}</text></title>
  <summary><embed subreport="TechSignature.rpt"/></summary>
  <subreport name="TechSignature.rpt"><parameter name="Code"/><title><text>Tech {?Code}</text></title></subreport>
</report>)");
    const QString file = folder.folder.filePath("reports/RadioResult.rpt");

    printing::ResultReportSettings both = settings();
    both.physicianSignature = both.techSignature = true;
    frame().messages.expect("Invalid subreport name. Physician signature.");
    printing::OpenResultReport(mercado(), both);
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");

    printing::ResultReportSettings tech = settings();
    tech.techSignature = true;
    // Direct printing in two copies. The template fills a single page, so the PDF must have two.
    setPrinting("1", "2");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.folder.filePath("printed.pdf"));
    // The launcher keeps only a pointer to this local printer, so the earlier one is put back
    // straight after the print, before the local goes out of scope.
    QPrinter *before = ModFunc::setDirectPrinter(&printer);
    printing::OpenResultReport(mercado(), tech);
    ModFunc::setDirectPrinter(before);
    EXPECT_EQ(reporttext::pdfPages(folder.folder.filePath("printed.pdf")), 2);
    EXPECT_TRUE(reporttext::pdfText(folder.folder.filePath("printed.pdf")).contains("Tech 1002"));

    // Direct printing is still on from the step before. That is why a user who may only view gets
    // a cancellation here and not a preview.
    printing::ResultReportSettings clerk = tech;
    clerk.employeeCode = "1002";
    frame().messages.expect("Direct Printing Cancelled. (No Access)");
    printing::OpenResultReport(mercado(), clerk);
    frame().messages.verify();

    // Only a customised template: the result template is missing all the same.
    QFile::rename(file, folder.folder.filePath("reports/customised/RadioResult.rpt"));
    // The launcher builds its path with backslashes, and the message quotes it in that form,
    // though the file itself was reached with forward slashes.
    const QString path = ModFunc::AppPath() + "\\Reports\\RadioResult.rpt";
    frame().messages.expect("The file " + path + " does not exists. Please contact IT department.");
    printing::OpenResultReport(mercado(), tech);
    frame().messages.verify();
}

// The narrative template: printed once, in the configured copies, with the logged-in user's
// initials whoever transcribed the result; a missing template is told.
TEST_F(DbResultReports, TheFormattedTemplatePrintsOnceWithTheUsersInitials)
{
    TemplateFolder folder;
    // Nine parameters in the order the launcher fills them. The slip prints each as name=value, so
    // the checks below can tell which value reached which name. The revenue is sent twice, second
    // and last.
    folder.writeSlip("RadioResult_Formatted.rpt",
                     {"Request", "Revenue", "Version", "Title", "Hospital", "Address", "Initials", "AdmNum", "Revenue2"});
    // One page in three copies, hence the three pages expected of the PDF.
    setPrinting("1", "3");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.folder.filePath("printed.pdf"));
    QPrinter *before = ModFunc::setDirectPrinter(&printer);
    printing::ResultPrintContext c = mercado();
    c.SelectedVersion = "2";
    printing::OpenFormattedResultReport(c, settings());
    ModFunc::setDirectPrinter(before);
    const QString printed = reporttext::pdfText(folder.folder.filePath("printed.pdf"));
    EXPECT_EQ(reporttext::pdfPages(folder.folder.filePath("printed.pdf")), 3);
    EXPECT_TRUE(printed.contains("Initials=MLD")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Version=2"));
    EXPECT_TRUE(printed.contains("Revenue2=XR"));

    QFile::remove(folder.folder.filePath("reports/RadioResult_Formatted.rpt"));
    frame().messages.expect(" does not exists. Please inform Technical Support.");
    printing::OpenFormattedResultReport(c, settings());
    frame().messages.verify();
}

// With the flag set, the code is looked up and gives the full name. An unknown code comes back as
// itself and an empty one stays empty. With the flag off, the initials are returned and the code
// does not matter.
TEST_F(DbResultReports, GetUserFullName)
{
    EXPECT_EQ(printing::GetUserFullName(db(), "1002", true, "MLD"), "Santos, Jose Miguel");
    EXPECT_EQ(printing::GetUserFullName(db(), "9999", true, "MLD"), "9999");
    EXPECT_EQ(printing::GetUserFullName(db(), "", true, "MLD"), "");
    EXPECT_EQ(printing::GetUserFullName(db(), "1002", false, "MLD"), "MLD");
}

// The shipped templates on the demo, through the launcher into PDF: the patient's name and the
// result text (the stored version's where the copy names one), both signatures.
TEST_F(DbResultReports, TheShippedTemplatesPrintTheDemoResult)
{
    const QString appPath = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    QTemporaryDir dir;
    // Runs the report that OpenReport, and any OpenSubreport after it, left in the shared state,
    // so it must be called once those are done. Each call needs its own name, or it would write
    // over an earlier PDF.
    const auto pdfOf = [&](const QString &name) {
        const QString pdf = dir.filePath(name + ".pdf");
        report::writePdf(core::state().handover.CurrentReport->run(db()), pdf);
        // Lets go of the report once it is written, so the next one opened does not meet the last
        // one's state.
        core::state().handover.CurrentReport.reset();
        return reporttext::pdfText(pdf);
    };
    const printing::ResultPrintContext c = mercado();
    for (const char *version : {"", "1"}) {
        SCOPED_TRACE(version);
        // Clears this user's copies for the admission first; otherwise the second round would also
        // find the copy written by the first, which names no version.
        printing::deleteCopies(db(), "1003", c.txtAdmNo);
        printing::writeCopy(db(), printing::printCopyValues(c, QStringLiteral("{\\rtf1 Today's chest film is clear.\\par}"),
                                                            {"1003", "", false, version}));
        ModFunc::OpenReport(ModFunc::AppPath() + "\\Reports\\RadioResult.rpt", "RADIOLOGY",
                            {QString(), "Saint Demo General Hospital", "1 Demo Road", "1003", c.txtAdmNo, c.BirthDate});
        ModFunc::OpenSubreport("Signature.rpt", "Build_file", {"D0007"});
        ModFunc::OpenSubreport("TechSignature.rpt", "Build_file", {"1002"});
        const QString text = pdfOf("result");
        EXPECT_TRUE(text.contains("MERCADO, ALMA REYES")) << text.toStdString();
        // The copy carries today's text in both rounds, but once it names version 1 the stored
        // text is printed in its place. The apostrophe, kept as a backtick in the copy, is an
        // apostrophe again on the page.
        EXPECT_TRUE(text.contains(*version ? "Left lower lobe opacity." : "Today's chest film is clear."))
            << text.toStdString();
        // The copy spells this reader "MARIA LOURDES DELA CRUZ, M.D.", so the name in this form
        // can only come from the signature sub-report.
        EXPECT_TRUE(text.contains("DELA CRUZ, MARIA, M.D."));
        EXPECT_TRUE(text.contains("Santos, Jose"));
        EXPECT_TRUE(text.contains("-END OF REPORT-"));
    }

    // Request number and version go in as values, and version 2 has a text of its own, unlike
    // either one printed above.
    ModFunc::OpenReport(ModFunc::AppPath() + "\\Reports\\RadioResult_Formatted.rpt", "RADIOLOGY",
                        {"XR-240007", "XR", "2", "", "Saint Demo General Hospital", "1 Demo Road", "MLD", "24101OP", "XR"});
    const QString narrative = pdfOf("formatted");
    EXPECT_TRUE(narrative.contains("MERCADO, ALMA")) << narrative.toStdString();
    EXPECT_TRUE(narrative.contains("Right lower lobe opacity; the patient's heart is not enlarged."));

    // A site's own template goes through the same runtime; its folder gives the program folder
    // back when it goes, before the test puts back the one it found.
    {
        TemplateFolder site;
        // Takes seven parameters, with the database after the title and the age in place of the
        // birth date. Its query picks the copy by user and admission number, so it finds the row
        // written in the last round above.
        site.write("customised/RadioResult.rpt", R"(<report page="A5">
  <parameter name="Title"/><parameter name="Database"/><parameter name="Hospital"/><parameter name="Address"/>
  <parameter name="UserID"/><parameter name="AdmNum"/><parameter name="Age"/>
  <data><sql>SELECT PatientName, Interpretation FROM radiology.tbRadioResult WHERE UserID = :UserID AND AdmNum = :AdmNum</sql></data>
  <detail><text height="5mm">{PatientName}</text><richtext y="6mm" height="5mm" value="Interpretation" stored="true"/></detail>
</report>)");
        // Loaded directly and not through the launcher, so the values are given here by position
        // and must follow the template's own order.
        report::Report custom = report::Report::load(site.folder.filePath("reports/customised/RadioResult.rpt"));
        custom.setParameters({"", "RADIOLOGY", "Hospital", "Address", "1003", "24101OP", "41"});
        const QString pdf = dir.filePath("site.pdf");
        report::writePdf(custom.run(db()), pdf);
        const QString siteText = reporttext::pdfText(pdf);
        EXPECT_TRUE(siteText.contains("MERCADO, ALMA REYES"));
        // That row names version 1, yet this template reads the copy's own Interpretation column
        // and so prints today's text, not the stored version's.
        EXPECT_TRUE(siteText.contains("Today's chest film is clear."));
    }
    ModFunc::setAppPath(appPath);
}
