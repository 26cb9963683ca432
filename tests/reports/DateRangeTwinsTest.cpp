#include "reports/frmDateRangeProcedure.h"
#include "reports/frmDateRangeWithID.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/report/Document.h"
#include "reports/frmReport.h"
#include "support/ReportText.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the two windows differ in, as data.
struct Twin
{
    const char *name;
    std::function<DateRangeTwin &()> window;
    const char *title;
    const char *code;            // in lower case, as a caller may pass it
    const char *templateName;
    QStringList parameters;      // the template's
    const char *reportTitle;
    bool excel;
    QStringList values;          // what the report printed for February 2024, filter as opened
};

const Twin Twins[] = {
    {"doctor fees", [] () -> DateRangeTwin & { return ui::form<frmDateRangeWithID>(); }, "Doctor PF Report", "doctorpf",
     "ProcedureReportPF.rpt", {"B", "E", "D"}, "Doctor's Professional Fee", false,
     {"B=02/01/2024", "E=02/29/2024", "D="}},
    {"in-patient procedures", [] () -> DateRangeTwin & { return ui::form<frmDateRangeProcedure>(); }, "Procedure Report",
     "radoncoreport", "RadOncoReport.rpt", {"B", "E", "T", "I"}, "PROCEDURE REPORT", true,
     {"B=02/01/2024", "E=02/29/2024", "T=All Procedures", "I=true"}},
    {"out-patient procedures", [] () -> DateRangeTwin & { return ui::form<frmDateRangeProcedure>(); }, "Procedure Report",
     "radoncoreport_out", "RadOncoReport.rpt", {"B", "E", "T", "I"}, "PROCEDURE REPORT", true,
     {"B=02/01/2024", "E=02/29/2024", "T=All Procedures", "I=false"}},
    {"procedure statistics", [] () -> DateRangeTwin & { return ui::form<frmDateRangeProcedure>(); }, "Procedure Report",
     "RadOncoReportStatistical", "RadOncoReportStatistical.rpt", {"N", "A", "X", "B", "E", "T"}, "STATISTICAL REPORT",
     true, {"N=General Hospital", "A=Main Street", "X=", "B=02/01/2024", "E=02/29/2024", "T=All Procedures"}},
};

// The workstation's clock in February 2024; user 1002.
class DbDateRangeTwins : public DbSessionTest
{
protected:
    DbDateRangeTwins()
    {
        previousClock = core::setWorkstationClock([] { return QDateTime(QDate(2024, 2, 15), QTime(9, 0)); });
        core::State &s = core::state();
        s.session.UserEmployeeCode = "1002";
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        for (const Twin &t : Twins)
            folder.writeSlip(t.templateName, t.parameters);
    }
    ~DbDateRangeTwins() override
    {
        core::setWorkstationClock(previousClock);
        ui::windows().clear();
    }

    // Opens the twin with its code, runs `act`, closes it with Cancel.
    void open(const Twin &t, const std::function<void(DateRangeTwin &)> &act, const char *code = nullptr)
    {
        DateRangeTwin &w = t.window();
        w.ReportCode = code ? code : t.code;
        w.enableSearchingByCompany = true;
        ui::show(w);
        act(w);
        if (w.isVisible())
            w.cmdCancel->click();
    }
    // OK, and what the report window showed: its title, whether it offered the export, its lines.
    QStringList ok(DateRangeTwin &w)
    {
        QStringList lines;
        frame().windows.onShow<frmReport>([&lines](frmReport &r) {
            lines << r.windowTitle() << (r.cmdExport->isVisibleTo(&r) ? "excel" : "no excel");
            for (const QString &line : reporttext::documentLines(*r.document()))
                if (!line.startsWith("--- page"))
                    lines << line;
            r.cmdClose->click();
        });
        w.cmdOk->click();
        return lines;
    }

    TemplateFolder folder;
    std::function<QDateTime()> previousClock;
};

TEST_F(DbDateRangeTwins, EachTwinRunsItsReportsOverTheSameSteps)
{
    for (const Twin &t : Twins) {
        SCOPED_TRACE(t.name);
        open(t, [&](DateRangeTwin &w) {
            EXPECT_EQ(w.windowTitle(), t.title);
            EXPECT_EQ(w.mskRange1->displayText(), "02/01/2024");
            EXPECT_EQ(w.mskRange2->displayText(), "02/29/2024");

            // Enter in either box moves on and changes nothing.
            w.mskRange1->setFocus();
            QTest::keyClick(w.mskRange1, Qt::Key_Return);
            QTest::keyClick(w.mskRange2, Qt::Key_Return);
            EXPECT_EQ(w.mskRange2->displayText(), "02/29/2024");

            QStringList wanted{t.reportTitle, t.excel ? "excel" : "no excel"};
            for (const QString &v : t.values)
                wanted << v;
            EXPECT_EQ(ok(w).join('\n'), wanted.join('\n'));
            frame().windows.verify();
            EXPECT_TRUE(w.isVisible());

            // Equal dates run; an end before the beginning is refused, and so is an end that is
            // no date, by its description.
            w.mskRange2->setText("02/01/2024");
            EXPECT_FALSE(ok(w).isEmpty());
            w.mskRange2->setText("01/31/2024");
            frame().messages.expect("The ending date must be equal or greater than ending date.");
            w.cmdOk->click();
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::Exclamation);
            EXPECT_EQ(frame().messages.shown().back().title, "Radiology");
            w.mskRange2->setText("02/30/2024");
            frame().messages.expect("Type mismatch");
            w.cmdOk->click();
            frame().windows.verify();
        });
    }
}

// Only the beginning box is checked as the focus leaves it.
TEST_F(DbDateRangeTwins, TheBeginningDateIsCheckedAsTheFocusLeaves)
{
    open(Twins[0], [](DateRangeTwin &w) {
        w.mskRange2->setText("99/99/2024");
        EXPECT_TRUE(w.mskRange_Validate(*w.mskRange1));
        w.mskRange1->setText("13/45/2024");
        frame().messages.expect("Invalid date 13/45/2024.");
        EXPECT_FALSE(w.mskRange_Validate(*w.mskRange1));
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    });
}

// The filters' values: the procedure type chosen, the doctor code as typed.
TEST_F(DbDateRangeTwins, TheFiltersGoToTheReport)
{
    open(Twins[0], [&](DateRangeTwin &w) {
        static_cast<frmDateRangeWithID &>(w).txtDoctorID->setText("d0001");
        const QStringList lines = ok(w);
        EXPECT_TRUE(lines.contains("D=d0001")) << lines.join('\n').toStdString();
    });
    open(Twins[1], [&](DateRangeTwin &w) {
        auto &procedure = static_cast<frmDateRangeProcedure &>(w);
        EXPECT_EQ(procedure.cmbSearch->count(), 7);
        EXPECT_EQ(procedure.cmbSearch->itemText(6), "IMRT Immobilization Devices");
        procedure.cmbSearch->setCurrentIndex(3);
        const QStringList lines = ok(w);
        EXPECT_TRUE(lines.contains("T=CT Simulation")) << lines.join('\n').toStdString();
    });
    // Opened again, the first type is chosen once more.
    open(Twins[1], [&](DateRangeTwin &w) {
        EXPECT_EQ(static_cast<frmDateRangeProcedure &>(w).cmbSearch->currentText(), "All Procedures");
    });
}

// An unknown code only checks the dates; a template missing from reports/ (a customised copy
// does not count) is named, whatever its twin's template; unload logs and clears the flag.
TEST_F(DbDateRangeTwins, MissingTemplatesUnknownCodesAndUnload)
{
    insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "1002"}, {"LogInDate", TestDatabase::FixedNow},
                                                {"Remarks", "Open Reports; "}});
    open(Twins[1], [&](DateRangeTwin &w) { w.cmdOk->click(); }, "RADONCO");
    QFile::rename(folder.folder.filePath("reports/RadOncoReportStatistical.rpt"),
                  folder.folder.filePath("reports/customised/RadOncoReportStatistical.rpt"));
    open(Twins[3], [&](DateRangeTwin &w) {
        frame().messages.expect("RadOncoReportStatistical.rpt does not exists. Please inform Technical Support.");
        w.cmdOk->click();
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    });
    EXPECT_EQ(db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"),
              "Open Reports; Exit Verification of Result; Exit Verification of Result; ");
    EXPECT_FALSE(ui::form<frmDateRangeProcedure>().enableSearchingByCompany);
}

} // namespace
