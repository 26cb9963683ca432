/*
 * Runs the request report templates on seeded rows and checks the text they print. Each test loads
 * a template from the source tree, fills its parameters by position or by name, renders it to a
 * PDF and reads the text back. Most compare that text with a stored reference, while the last
 * looks for single items. The fixture's rows are shared by all tests, so changing one can alter
 * several references.
 */
#include "platform/db/Connection.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "support/ReferenceText.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// H1 DELA ROSA (admission 1001, with a photograph) charged the chest X-ray and a doctor's fee under
// slip C41X, and assessed the skull series with its reader's fee under XR1234.
class DbRequestTemplates : public DbSessionTest
{
protected:
    DbRequestTemplates()
    {
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA ROSA", .firstName = "JUAN", .middleName = "CRUZ",
                                .birthDate = QDate(1970, 5, 4), .more = {{"Sex", "M"}}});
        rows::addAdmission(db(), {.idNum = "1001", .hospNum = "H1"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        rows::addExam(db(), {.itemId = "XR002", .description = "SKULL APL"});
        // Both charges carry slip number C41X but different revenue codes, "XR" for the exam and
        // "MD" for the doctor's fee, so a report asked for one revenue has a second line to tell
        // apart.
        const struct { const char *revenue, *item; double quantity, amount; } charges[] = {
            {"XR", "XR001", 1, 495}, {"MD", "D2", 1, 300}};
        for (const auto &c : charges)
            insert("billing.tbPatientCharges", {{"IDNum", "1001"}, {"HospNum", "H1"}, {"RevenueID", c.revenue},
                                                {"ItemID", c.item}, {"Quantity", c.quantity}, {"Amount", pesos(c.amount)},
                                                {"RefNum", "C41X"}});
        insert("billing.tbCashAssessment", {{"AssessNum", "XR1234"}, {"RefNum", "XR1234"}, {"RevenueID", "XR"},
                                            {"ItemID", "XR002"}, {"Quantity", 1}, {"Amount", pesos(700)},
                                            {"HospNum", "H1"}});
        // The reader's fee shares the assessment number with the exam above and differs by its
        // revenue code and FeeKind. The two amounts are 700 and 150, which makes 850 for the whole
        // number.
        insert("billing.tbCashAssessment", {{"AssessNum", "XR1234"}, {"RefNum", "XR1234"}, {"RevenueID", "MD"},
                                            {"ItemID", "R1"}, {"Quantity", 1}, {"Amount", pesos(150)},
                                            {"HospNum", "H1"}, {"FeeKind", "MD"}});
    }

    // Runs the report's queries on the test connection and returns the printed text. Each call
    // writes the same file again, which is harmless because the text has been read before the next
    // call.
    QString pdfOf(report::Report &r)
    {
        const QString pdf = dir.filePath("out.pdf");
        report::writePdf(r.run(db()), pdf);
        return reporttext::pdfText(pdf);
    }
    // The whole text, read and checked against the reference by its writer.
    static void compare(const QString &name, const QString &text)
    {
        compareWithReference(QStringLiteral("tests/requests/shared/references"), name, text);
    }
    static report::Report load(const char *file)
    {
        // TEST_SOURCE_DIR is a string literal joined at compile time, so the templates are read
        // straight from the source tree.
        return report::Report::load(QStringLiteral(TEST_SOURCE_DIR "/reports/") + QLatin1String(file));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DbRequestTemplates, TheRequestFormListsTheLinesOfItsNumber)
{
    report::Report r = load("RadioConsultationCharged.rpt");
    // The values go by position: number, revenue code, hospital name, address, department, user,
    // hospital number and an empty eighth. A value left out or moved would land in another
    // parameter.
    r.setParameters({"C41X", "XR", "SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE", "RADIOLOGY", "TESTER, TESS",
                     "H1", ""});
    compare("RadioConsultationCharged", pdfOf(r));
}

TEST_F(DbRequestTemplates, TheNewFormatSlipTotalsAnAssessment)
{
    report::Report r = load("ChargeSlip_NewFormat.rpt");
    // Here the admission number is second and the address comes before the hospital's name, unlike
    // the request form.
    r.setParameters({"XR1234", "1001", "XR", "12 EXAMPLE AVENUE", "SAINT DEMO GENERAL HOSPITAL", "TESTER, TESS", "0"});
    compare("ChargeSlip_NewFormat", pdfOf(r));
}

// Filled by name as the request windows fill it; a formula set by the program wins over the
// parameter of its name.
TEST_F(DbRequestTemplates, TheCostCenterSlipTakesNamesAndFormulas)
{
    report::Report r = load("ChargeSlip.rpt");
    r.setParameter("@REFNUM", "C41X");
    r.setParameter("TITLE", " COST CENTER SLIP");
    r.setParameter("PATIENT", "DELA ROSA, JUAN CRUZ");
    r.setParameter("COMPANY", "H1");
    r.setParameter("REMARKSTITLE", "Remarks");
    // A fixed date and time keeps the printed text the same on every run, as the reference needs.
    r.setParameter("CHARGEDATE", QDateTime(QDate(2024, 2, 3), QTime(9, 30)));
    // ISSUER is set as a formula here, while the assessment slip further down fills the same name
    // as a parameter.
    r.setFormula("ISSUER", "TESTER, TESS");
    compare("ChargeSlip", pdfOf(r));
}

TEST_F(DbRequestTemplates, TheConsultationFormListsTheLinesOfItsNumber)
{
    report::Report r = load("RadioConsultation_Version2.rpt");
    // These are the request form's first seven values in the same order, without its empty eighth.
    r.setParameters({"C41X", "XR", "SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE", "RADIOLOGY", "TESTER, TESS", "H1"});
    compare("RadioConsultation_Version2", pdfOf(r));
}

TEST_F(DbRequestTemplates, TheCashRequestFormListsTheAssessment)
{
    report::Report r = load("RadioConsultationChargedCash.rpt");
    // The cash form takes only five values and is asked for the assessment number, not the charge
    // slip's.
    r.setParameters({"XR1234", "XR", "SAINT DEMO GENERAL HOSPITAL", "12 EXAMPLE AVENUE", ""});
    compare("RadioConsultationChargedCash", pdfOf(r));
}

TEST_F(DbRequestTemplates, TheQuotationTotalsTheAssessment)
{
    report::Report r = load("RequestforQuote.rpt");
    // The quotation takes the same seven values in the same order as the new format slip.
    r.setParameters({"XR1234", "1001", "XR", "12 EXAMPLE AVENUE", "SAINT DEMO GENERAL HOSPITAL", "TESTER, TESS", "0"});
    compare("RequestforQuote", pdfOf(r));
}

TEST_F(DbRequestTemplates, TheAssessmentSlipTakesNames)
{
    report::Report r = load("AssessSlip.rpt");
    // QVariant lets one list hold both texts and the date. The age is passed in as text: a patient
    // born on 4 May 1970 is 53 on 3 February 2024.
    const std::pair<const char *, QVariant> named[] = {
        {"@REFNUM", "XR1234"}, {"TITLE", "XRAY ASSESSMENT NO. XR1234"}, {"PATIENT", "DELA ROSA, JUAN CRUZ"},
        {"ISSUER", "TESTER, TESS"}, {"REMARKS", "PORTABLE"}, {"USERID", "E1"},
        {"CHARGEDATE", QDateTime(QDate(2024, 2, 3), QTime(9, 30))}, {"HOSPITAL", "SAINT DEMO GENERAL HOSPITAL"},
        {"ADDRESS", "12 EXAMPLE AVENUE"}, {"HOSPNUM", "H1"}, {"ROOMNUM", "OPD"}, {"DOCTOR", "DR. SANTOS, JOSE"},
        {"AGE", "53"}};
    for (const auto &[name, value] : named)
        r.setParameter(QString::fromLatin1(name), value);
    compare("AssessSlip", pdfOf(r));
}

// A package's slip lists its ward lines and a prepaid slip its charges, and the site's sub-reports
// of the slip's items list them too; the other slip's lines never show.
TEST_F(DbRequestTemplates, TheRequestFormListsPackageAndPrepaidSlips)
{
    // PK1 exists only in the ward's log book, with a package number and no charge row, so its
    // lines can't come from the charges.
    for (const char *item : {"XR001", "XR002"})
        insert("station.tbNurseLogbook", {{"ReferenceNum", "PK1"}, {"IDNum", "1001"}, {"HospNum", "H1"},
                                          {"ItemID", item}, {"RevenueID", "XR"}, {"PackageID", "PK01"}});
    // The prepaid slip holds the skull series alone, which is why the chest exam must be absent
    // from it.
    insert("prepaid.tbPrepaidCharges", {{"ChargeSlip", "PP1"}, {"RevenueID", "XR"}, {"HospNum", "H1"},
                                        {"ItemID", "XR002"}, {"Description", "SKULL APL"}});
    // "495.00" is the amount of the chest exam charged under C41X. Its absence from PK1 shows that
    // the same exam on another slip isn't mixed in.
    const struct
    {
        const char *slip;
        QStringList shown, absent;
    } cases[] = {
        {"PK1", {"CHEST PA", "SKULL APL"}, {"495.00"}},
        {"PP1", {"SKULL APL"}, {"CHEST PA"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slip);
        report::Report r = load("RadioConsultationCharged.rpt");
        r.setParameters({c.slip, "XR", "HOSP", "ADDR", "RADIOLOGY", "TESTER, TESS", "H1", ""});
        // Each sub-report has its own parameters, which must be set apart from the main report's:
        // slip, revenue code and hospital number.
        for (const char *sub : {"ItemCharged", "ItemCharged2"})
            r.subreport(QLatin1String(sub)).setParameters({c.slip, "XR", "H1"});
        const QString text = pdfOf(r);
        // An item has to appear at least twice, once as the form's own line and once from a
        // sub-report; a single hit would mean that one of them stayed empty.
        for (const QString &shown : c.shown)
            EXPECT_GE(text.count(shown), 2) << "the line and its sub-report item: " << text.toStdString();
        for (const QString &absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << text.toStdString();
    }
}
