#include "requests/receivable/frmReceivableEntry.h"

#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "security/ColorScheme.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/SetupRows.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/windows/NameBoxes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <map>
#include <tuple>

using F = pricing::ChargeField;

namespace {

// The department searcher, answering from its own records of admissions; it counts its look-ups
// and can act while it "shows its pick list".
class FakeSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool PatientListing(const QString &criteria, int searchType, bool) override
    {
        ++lookUps;
        EXPECT_EQ(searchType, Inpatients);
        if (whilePicking)
            whilePicking();
        const auto found = admissions.find(criteria);
        if (found == admissions.end())
            return false;
        Inpatient = found->second;
        return true;
    }
    bool FileNumFound(const QString &) override { return false; }

    std::map<QString, Findora::InpatientRecord> admissions;
    std::function<void()> whilePicking;
    int lookUps = 0;
};

Findora::InpatientRecord admission(const char *idNum, const char *room, const char *attendingId)
{
    Findora::InpatientRecord r;
    r.Idnumber = QString::fromLatin1(idNum);
    r.HospitalNumber = QStringLiteral("H9");
    r.AccountNum = QStringLiteral("C1");
    r.company = QStringLiteral("DEMO HMO");
    r.LastName = QStringLiteral("CRUZ");
    r.FirstName = QStringLiteral("ROBERTO");
    r.MiddleName = QStringLiteral("DIAZ");
    r.BirthDate = QStringLiteral("04/02/1975");
    r.Age = QStringLiteral("51");
    r.Sex = QStringLiteral("M");
    r.CivilStatus = QStringLiteral("3");
    r.HouseStreet = QStringLiteral("12 Luna St.");
    r.Barangay = QStringLiteral("San Isidro");
    r.Town = QStringLiteral("Antipolo");
    r.Province = QStringLiteral("Rizal");
    r.RoomID = QString::fromLatin1(room);
    r.AttendingDrID = QString::fromLatin1(attendingId);
    r.AttendingDr = *attendingId ? QStringLiteral("GARCIA, ANTONIO LIM") : QString();
    return r;
}

// X-ray with its setup row. Out-patients 24701OP (a company's), 24702OP (her own account) and
// 24704OP (sponsored); the searcher knows admissions 2470001 (room P401, class E, no attending
// doctor), 2470002 (attending D0601) and 2470003 (a room not on file).
class DbReceivableEntry : public DbSessionTest
{
protected:
    DbReceivableEntry()
    {
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        insert("build_file.tbCoRoom", {{"RoomID", "P401"}, {"RoomClassID", "E"}, {"stationID", "4P"}});
        rows::addOutPatient(db(), {.idNum = "24701OP", .hospNum = "H2", .accountNum = "C3"});
        rows::addOutPatient(db(), {.idNum = "24702OP", .hospNum = "H3", .accountNum = "H3"});
        rows::addOutPatient(db(), {.idNum = "24704OP", .hospNum = "H5", .accountNum = "C3", .more = {{"Velmora", 1}}});
        auto searcher = std::make_unique<FakeSearcher>();
        m_searcher = searcher.get();
        m_searcher->admissions = {{"2470001", admission("2470001", "P401", "")},
                                  {"2470002", admission("2470002", "P401", "D0601")},
                                  {"2470003", admission("2470003", "Z999", "")}};
        components::globals().Searcher = std::move(searcher);
        core::State &s = core::state();
        s.session.UserEmployeeCode = "E1";
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "2";
        s.department.CurrentDepartmentForm = "XRAY";
        s.hospital.SiteCode = "MNL";
        db().setRecordCalls(true);
    }
    ~DbReceivableEntry() override { ui::windows().clear(); }

    frmReceivableEntry &window() { return ui::form<frmReceivableEntry>(); }
    // As the billed-patient list fills the header of a stay.
    void fillHeader(const QString &number, const QString &account = QStringLiteral("C3 ACME CORP."))
    {
        frmReceivableEntry &w = window();
        w.txtHospNo->setText("H1");
        w.txtOPDNo->setText(number);
        w.txtAdmNo->setText(number);
        w.txtSname->setText("LISTED");
        w.txtRoomNo->setText("LIST ROOM");
        w.setAccount(account);
        w.setCompanyClassID("C");
    }
    // The ward request NR1 of admission 2470001, its lines by code, type and portable, asked by
    // doctor D4 (ANA of the surname given), opened as the ward's caller opens it.
    frmReceivableEntry &openWardRequest(const char *doctorSurname,
                                        std::initializer_list<std::tuple<const char *, const char *, int>> lines)
    {
        rows::addDoctor(db(), {.doctorId = "D4", .lastName = doctorSurname, .firstName = "ANA"});
        for (const auto &[item, stat, portable] : lines)
            insert("station.tbNurseCommunicationFile",
                   {{"RequestNum", "NR1"}, {"IDNum", "2470001"}, {"ItemID", item}, {"RevenueID", "XR"},
                    {"RecordStatus", ""}, {"Amount", pesos(450)}, {"Stat", stat}, {"Quantity", 1}, {"DoctorID", "D4"},
                    {"isPortable", portable}});
        core::state().handover.PendingRequestRevenueID = "XR";
        frmReceivableEntry &w = window();
        w.setIdNum("2470001");
        w.setNursingRequest(true);
        fillHeader("2470001");
        w.Form_Load();
        return w;
    }
    int logLines(const QString &text)
    {
        int n = 0;
        for (const auto &call : db().calls())
            if (call.name.endsWith(QLatin1String("sp_Radio_UpdateLogRemarks"), Qt::CaseInsensitive)
                && call.arguments.size() > 1 && call.arguments[1].toString() == text)
                ++n;
        return n;
    }

    FakeSearcher *m_searcher = nullptr;
};

TEST_F(DbReceivableEntry, PatientLookUpSetsTheRateClassAndTheInPatientsHeader)
{
    struct Case
    {
        const char *number, *doctorId;
        const char *roomClass, *lastName, *room, *account, *doctorIdAfter, *doctorAfter;
        int civil;   // the option chosen, -1 for none
    };
    const Case cases[] = {
        // Out-patients: only the rate class changes.
        {"24702OP", "", "A", "LISTED", "LIST ROOM", "C3 ACME CORP.", "", "", -1},
        {"24701OP", "", "H", "LISTED", "LIST ROOM", "C3 ACME CORP.", "", "", -1},
        // A registration not on file has no rate class, so its exams are refused.
        {"24799OP", "", "", "LISTED", "LIST ROOM", "C3 ACME CORP.", "", "", -1},
        // In-patients: the searcher's header, the room's class, the account with its company.
        {"2470002", "", "E", "CRUZ", "P401", "C1 DEMO HMO", "D0601", "GARCIA, ANTONIO LIM", 3},
        {"2470002", "D0007", "E", "CRUZ", "P401", "C1 DEMO HMO", "D0007", "CHOSEN", 3},   // a chosen doctor stays
        {"2470001", "", "E", "CRUZ", "P401", "C1 DEMO HMO", "0", "", 3},                 // no attending doctor
        {"2470003", "", "", "CRUZ", "Z999", "C1 DEMO HMO", "0", "", 3},                  // a room not on file
        {"2470009", "", "", "LISTED", "LIST ROOM", "C3 ACME CORP.", "", "", -1},         // not found
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number + std::string(" ") + c.doctorId);
        fillHeader(QString::fromLatin1(c.number));
        frmReceivableEntry &w = window();
        w.txtDoctorID->setText(c.doctorId);
        w.txtDoctor->setText(*c.doctorId ? "CHOSEN" : "");
        w.Form_Load();
        w.LoadPatientInfo();
        EXPECT_EQ(w.RoomClass(), c.roomClass);
        EXPECT_EQ(w.txtSname->text(), c.lastName);
        EXPECT_EQ(w.txtRoomNo->text(), c.room);
        EXPECT_EQ(w.Account(), c.account);
        EXPECT_EQ(w.txtDoctorID->text(), c.doctorIdAfter);
        EXPECT_EQ(w.txtDoctor->text(), c.doctorAfter);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.optCivil[i]->isChecked(), i == c.civil) << "option " << i;
        if (c.civil >= 0) {
            EXPECT_EQ(w.txtTown->text(), "Antipolo, Rizal");
            EXPECT_TRUE(w.optSex[0]->isChecked());
        }
        w.close();
    }
}

// The searcher's pick list activates the window again when it closes; the patient is looked up
// once all the same, and again only for another admission number.
TEST_F(DbReceivableEntry, ActivationLooksThePatientUpOncePerAdmissionNumber)
{
    fillHeader("2470002");
    frmReceivableEntry &w = window();
    m_searcher->whilePicking = [&w] { w.Form_Activate(); };
    w.Form_Load();
    w.Form_Activate();
    w.Form_Activate();
    EXPECT_EQ(m_searcher->lookUps, 1);
    EXPECT_TRUE(w.WindowActivated());
    // An admission has no out-patient rate type: it is charged at charge rates.
    EXPECT_EQ(w.lblChargeType->text(), " CHARGE RATE");
    EXPECT_TRUE(w.lblChargeType->isHidden());
}

TEST_F(DbReceivableEntry, LoadFollowsSiteSettingsAndThePatient)
{
    struct Case
    {
        const char *number, *site, *form;
        bool fileNumbers;
        const char *caption, *holiday;
        bool addInfoLabel;
    };
    const Case cases[] = {
        {"24701OP", "MNL", "XRAY", false, "", "&Holiday/Sunday", false},
        {"24704OP", "MNL", "XRAY", false, "VELMORA PATIENT", "&Holiday/Sunday", false},
        {"24701OP", "ZUB", "XRAY", true, "", "&Holiday/Sunday/E.R. Rate", false},
        {"24701OP", "FENU", "CTSCAN", false, "", "&Holiday/Sunday", true},
        {"24701OP", "FENU", "XRAY", false, "", "&Holiday/Sunday", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.site + " " + c.form);
        core::State &s = core::state();
        s.hospital.SiteCode = c.site;
        s.department.CurrentDepartmentForm = c.form;
        s.ris.RisUseFileNumber = c.fileNumbers;
        fillHeader(QString::fromLatin1(c.number));
        frmReceivableEntry &w = window();
        w.Form_Load();
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.chkHoliday->text(), c.holiday);
        EXPECT_EQ(!w.lblOpenAddInfo->isHidden(), c.addInfoLabel);
        for (QWidget *control : std::initializer_list<QWidget *>{w.txtFileNumber, w.cmdFileNum, w.CmdNewFileNo,
                                                                 w.cmdSaveFileNum, w.lblFileNumber})
            EXPECT_EQ(!control->isHidden(), c.fileNumbers);
        EXPECT_EQ(w.grdTable->Cols(), w.engine().layout().cols());
        EXPECT_TRUE(w.frmAddInfo->isHidden());
        w.close();
    }
}

TEST_F(DbReceivableEntry, LoadPaintsTheUsersColours)
{
    core::state().setup.SetupColorScheme = true;
    security::storeColorValues(0x00FF00, 0x0000FF, 0xFF0000);
    window().Form_Load();
    EXPECT_EQ(window().lblRequestCaption->palette().color(QPalette::WindowText), security::toColor(0xFF0000));
    EXPECT_EQ(window().Shape2->palette().color(QPalette::Window), security::toColor(0x0000FF));
}

// The names the window reads keep an apostrophe the clerk types into them (the names are stored
// with the backtick by the connection); the clinical texts take the backtick as the clerk types.
// The name boxes are the boxes the window filled with a name from the database.
TEST_F(DbReceivableEntry, ANameBoxKeepsTheApostropheTypedTheClinicalTextsTheBacktick)
{
    frmReceivableEntry &w = openWardRequest("O'REYES", {{"XR001", "N", 0}});
    w.show();

    nameboxes::expectTypedAsShown(w, QStringLiteral("O'REYES"), {w.txtReason, w.txtSurgical});
}

// A caller that sets IdNum and NursingRequest first gets the ward lines, fixed at the ward's
// amount, and the grid closed to entry.
TEST_F(DbReceivableEntry, WardRequestIsLoadedWhenTheCallerAsksForIt)
{
    frmReceivableEntry &w = openWardRequest("REYES", {{"XR001", "Y", 1}, {"XR002", "N", 0}});

    const pricing::ChargeLineLayout &layout = w.engine().layout();
    EXPECT_EQ(w.WardRequestNum(), "NR1");
    EXPECT_EQ(w.txtDoctorID->text(), "D4");
    EXPECT_EQ(w.txtDoctor->text(), "REYES, ANA");
    EXPECT_TRUE(w.chkPortable->isChecked());
    EXPECT_TRUE(w.chkStat->isChecked());
    EXPECT_FALSE(w.grdTable->isEnabled());
    ASSERT_GE(w.grdTable->Rows(), 3);
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(w.grdTable->TextMatrix(row, layout.column(F::RegularPrice)), "450.00");
        EXPECT_EQ(w.grdTable->TextMatrix(row, layout.column(F::FixedRate)), "Y");
    }
    EXPECT_EQ(w.grdTable->TextMatrix(2, layout.column(F::Code)), "XR002");
    // Its department only: the call names X-ray.
    bool called = false;
    for (const auto &call : db().calls())
        if (call.name.endsWith(QLatin1String("spRadio_NurseRequestByIdNum"), Qt::CaseInsensitive)) {
            called = true;
            EXPECT_EQ(call.arguments.at(2).toString(), "XR");
        }
    EXPECT_TRUE(called);

    // The first activation locks the entry columns of a ward request.
    w.Form_Activate();
    for (int col = 1; col <= 6; ++col)
        EXPECT_TRUE(w.engine().flags().ColumnLocked[size_t(col)]) << col;
}

TEST_F(DbReceivableEntry, CloseAsksAndAnsweredNoKeepsTheWindow)
{
    fillHeader("24701OP");
    frmReceivableEntry &w = window();
    w.Form_Load();
    w.show();
    frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::No);
    w.cmdClose->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(logLines("Exit Receivable Request Entry Form; "), 0);

    frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(logLines("Exit Receivable Request Entry Form; "), 1);
    EXPECT_EQ(logLines("Open Out-Patient Request Entry Form; "), 1);
}

// Nothing of one patient's opening reaches the next: the header, the rate class, the ward
// request and the caption start empty.
TEST_F(DbReceivableEntry, TwoOpeningsShareNothing)
{
    frmReceivableEntry &w = window();
    w.setIdNum("2470001");
    w.setNursingRequest(true);
    fillHeader("24704OP");
    w.Form_Load();
    w.Form_Activate();
    ASSERT_EQ(w.RoomClass(), "H");
    ASSERT_EQ(w.windowTitle(), "VELMORA PATIENT");
    w.close();

    EXPECT_TRUE(w.txtSname->text().isEmpty());
    EXPECT_TRUE(w.RoomClass().isEmpty());
    EXPECT_TRUE(w.IdNum().isEmpty());
    EXPECT_TRUE(w.CompanyClassID().isEmpty());
    EXPECT_FALSE(w.nursingRequest());
    EXPECT_FALSE(w.WindowActivated());
    fillHeader("24709OP");
    w.Form_Load();
    w.Form_Activate();
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_TRUE(w.RoomClass().isEmpty());
    EXPECT_TRUE(w.grdTable->isEnabled());
}

TEST_F(DbReceivableEntry, HistoryTestClosesTheExaminationsUntilBothTextsAreTyped)
{
    setSetupColumns(db(), "XR", {{"ImagingReason", "1"}});
    fillHeader("24701OP");
    frmReceivableEntry &w = window();
    w.Form_Load();
    w.txtReason->setText("Cough");
    frame().messages.expect(
        "No surgical history of the patient is indicated.  Interpretations can be entered only after this information "
        "is provided in the request. If no surgical history, type-in NONE.");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w.txtSurgical, &out);
    EXPECT_FALSE(w.Frame2->isEnabled());
    w.txtSurgical->setText("NONE");
    EXPECT_TRUE(w.Frame2->isEnabled());
}

} // namespace
