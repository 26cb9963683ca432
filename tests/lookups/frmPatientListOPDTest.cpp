#include "lookups/frmPatientListOPD.h"
#include "lookups/Lookupra.h"
#include "lookups/OutpatientRegistration.h"
#include "lookups/frmRegisterOutpatient.h"
#include "lookups/frmSearch.h"
#include "support/FailureTold.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "shell/ProgramComponents.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class DbPatientListOPD : public DbSessionTest
{
protected:
    DbPatientListOPD()
    {
        for (const auto &[hospNum, last] : {std::pair{"H1", "O`BRIEN"}, {"H2", "OCAMPO"}, {"H3", "SANTOS"}})
            rows::addPatient(db(), {.hospNum = hospNum, .lastName = last});
        const QDateTime now = db().serverNow();
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1", .more = {{"AdmDate", now}}});
        rows::addOutPatient(db(), {.idNum = "24002OP", .hospNum = "H2",
                                   .more = {{"AdmDate", now.addDays(-30)}, {"BillingDate", now.addDays(-29)}}});
        rows::addOutPatient(db(), {.idNum = "24003OP", .hospNum = "H3", .more = {{"AdmDate", now.addSecs(-60)}}});
        core::state().handover.PatientListRevenueID = "XR";
    }
    ~DbPatientListOPD() override { ui::windows().clear(); }

    // Shows the out-patients' list for the text and acts on it.
    frmPatientListOPD &show(const QString &text, const std::function<void(frmPatientListOPD &)> &act,
                            const QString &caption = QStringLiteral("Registered Outpatients"))
    {
        auto &list = ui::form<frmPatientListOPD>();
        const Lookupra::clsOutpatientSearch outpatients;
        list.ListCaption = caption;
        list.CurrentCaption = outpatients.CurrentCaption();
        list.PatientRecord = text;
        list.PatientQuery = outpatients.SearchQuery();
        frame().windows.onShow<frmPatientListOPD>(act);
        ui::showModal(list);
        return list;
    }
    // The current, search type and criteria of the last fill.
    static std::vector<QVariant> lastFill(db::Connection &c)
    {
        const auto &args = c.calls().back().arguments;
        return {args.begin() + 1, args.end()};
    }
};

TEST_F(DbPatientListOPD, TheFillSendsTheBoxTheFieldAndTheTrimmedTextWithABacktick)
{
    db().setRecordCalls(true);
    show("  o'brien ", [this](frmPatientListOPD &list) {
        EXPECT_EQ(list.lblTitle->text(), "Registered Outpatients    ");
        EXPECT_EQ(lastFill(db()), (std::vector<QVariant>{"0", "0", "O`BRIEN"}));
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), "24001OP");
        list.chkCurrent->click();
        EXPECT_EQ(lastFill(db()), (std::vector<QVariant>{"1", "0", "O`BRIEN"}));
        // The field takes effect at the next fill, not when it changes.
        list.cmbSearch->setCurrentIndex(1);
        list.txtSearch->setText("24003");
        EXPECT_EQ(lastFill(db()), (std::vector<QVariant>{"1", "0", "O`BRIEN"}));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        EXPECT_EQ(lastFill(db()), (std::vector<QVariant>{"1", "1", "24003"}));
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), "24003OP");
        list.cmdClose->click();
    });
}

TEST_F(DbPatientListOPD, ClosedRegistrationsAreBlueInTheImagingDepartmentsOnly)
{
    for (const char *revenue : {"XR", "RI"}) {
        SCOPED_TRACE(revenue);
        core::state().handover.PatientListRevenueID = revenue;
        show("O", [revenue](frmPatientListOPD &list) {
            ASSERT_EQ(list.grdTable->Rows(), 3);
            for (int row = 1; row < 3; ++row) {
                const bool closed = !list.grdTable->TextMatrix(row, 6).isEmpty();
                list.grdTable->setRow(row);
                list.grdTable->setCol(2);
                EXPECT_EQ(list.grdTable->CellForeColor() == QColor(0, 0, 255), closed && QString(revenue) == "XR")
                    << list.grdTable->TextMatrix(row, 1).toStdString();
            }
            list.cmdClose->click();
        });
    }
}

TEST_F(DbPatientListOPD, AnEmptyListHasNoLineAndNothingToSelect)
{
    show("NOBODY", [](frmPatientListOPD &list) {
        EXPECT_EQ(list.grdTable->Rows(), 1);
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        QTest::keyClick(list.grdTable, Qt::Key_Return);
        EXPECT_TRUE(list.isVisible());
        list.cmdClose->click();
    });
    EXPECT_FALSE(ui::form<frmPatientListOPD>().Valid);
}

TEST_F(DbPatientListOPD, ConfinedPatientsHaveNoRegistrationAndNoCurrentBox)
{
    auto &list = ui::form<frmPatientListOPD>();
    const Lookupra::clsInpatientSearch inpatients;
    list.ListCaption = inpatients.SearchCaption();
    list.CurrentCaption = inpatients.CurrentCaption();
    list.PatientQuery = inpatients.SearchQuery();
    frame().windows.onShow<frmPatientListOPD>([](frmPatientListOPD &w) {
        EXPECT_FALSE(w.cmdRegister->isVisible());
        EXPECT_FALSE(w.chkCurrent->isVisible());
        w.cmdClose->click();
    });
    ui::showModal(list);
    show("", [](frmPatientListOPD &w) {
        EXPECT_TRUE(w.cmdRegister->isVisible());
        EXPECT_TRUE(w.chkCurrent->isVisible());
        w.cmdClose->click();
    });
}

TEST_F(DbPatientListOPD, CloseAfterAnEarlierChoiceReturnsNoChoice)
{
    const frmPatientListOPD &list = show("SANTOS", [](frmPatientListOPD &w) {
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    });
    EXPECT_TRUE(list.Valid);
    EXPECT_EQ(list.ResultCode, "24003OP");
    show("SANTOS", [](frmPatientListOPD &w) { w.cmdClose->click(); });
    EXPECT_FALSE(list.Valid);
    EXPECT_EQ(list.ResultCode, "");
}

// Register New Patient: the window opens beside the list; its Save registers a patient the next
// search finds, under numbers of the counters.
TEST_F(DbPatientListOPD, ARegisteredPatientIsFoundByTheNextSearch)
{
    insert("patient_data.tbRegistrationCounters", {{"Name", "HospNum"}, {"Counter", 500}});
    insert("patient_data.tbRegistrationCounters", {{"Name", "OutPatient"}, {"Counter", 900}});
    components::setFactory(&shell::programFactory());
    components::currentConnection() = components::ConnectionSource(&db());
    frame().windows.onShow<frmRegisterOutpatient>([](frmRegisterOutpatient &w) {
        EXPECT_EQ(w.txtLastName->text(), "MERCADO");
        w.txtFirstName->setText("LIZA");
        frame().messages.expect("The patient is registered.");
        w.cmdSave->click();
    });
    show("MERCADO", [](frmPatientListOPD &list) {
        EXPECT_EQ(list.grdTable->Rows(), 1);
        list.cmdRegister->click();
        // The list neither waited nor refilled.
        EXPECT_EQ(list.grdTable->Rows(), 1);
        list.cmdClose->click();
    });
    EXPECT_EQ(ui::form<frmRegisterOutpatient>().HospNum, "500");
    EXPECT_EQ(ui::form<frmRegisterOutpatient>().IdNum, "900OP");
    show("MERCADO", [](frmPatientListOPD &list) {
        ASSERT_EQ(list.grdTable->Rows(), 2);
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), "900OP");
        EXPECT_EQ(list.grdTable->TextMatrix(1, 3), "LIZA");
        list.cmdClose->click();
    });
    EXPECT_EQ(db().query("SELECT Counter FROM patient_data.tbRegistrationCounters WHERE Name = 'HospNum'").integer(0, "Counter"), 501);
}

TEST_F(DbPatientListOPD, AnEmptyLastNameIsRefusedAndNothingIsWritten)
{
    insert("patient_data.tbRegistrationCounters", {{"Name", "HospNum"}, {"Counter", 500}});
    insert("patient_data.tbRegistrationCounters", {{"Name", "OutPatient"}, {"Counter", 900}});
    auto &w = ui::form<frmRegisterOutpatient>();
    w.Connection = &db();
    w.SearchCriteria = "   ";
    frame().windows.onShow<frmRegisterOutpatient>([](frmRegisterOutpatient &form) {
        frame().messages.expect("Please enter the patient's last name.");
        form.cmdSave->click();
        EXPECT_TRUE(form.isVisible());
        form.cmdCancel->click();
    });
    ui::showModal(w);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbMaster").integer(0, "n"), 3);
    EXPECT_EQ(db().query("SELECT Counter FROM patient_data.tbRegistrationCounters WHERE Name = 'HospNum'").integer(0, "Counter"), 500);
}

// Every opening starts at the surname, wherever the last one left the keyboard: the clerk's Tab
// then walks the names and never types a first name over the surname.
TEST_F(DbPatientListOPD, EveryOpeningOfTheRegistrationStartsAtTheSurname)
{
    auto &w = ui::form<frmRegisterOutpatient>();
    w.Connection = &db();
    w.SearchCriteria = "MERCADO";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        frame().windows.onShow<frmRegisterOutpatient>([](frmRegisterOutpatient &form) {
            EXPECT_EQ(form.focusWidget(), form.txtLastName);
            form.txtBirthDate->setFocus();
            form.cmdCancel->click();
        });
        ui::showModal(w);
    }
}

// Without a counter row the registration fails whole: no patient, no number spent.
TEST_F(DbPatientListOPD, ARegistrationWithoutItsCounterWritesNothing)
{
    insert("patient_data.tbRegistrationCounters", {{"Name", "HospNum"}, {"Counter", 500}});
    EXPECT_THROW(lookups::registerOutpatient(db(), {.LastName = "MERCADO"}), db::Error);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbMaster").integer(0, "n"), 3);
    EXPECT_EQ(db().query("SELECT Counter FROM patient_data.tbRegistrationCounters WHERE Name = 'HospNum'").integer(0, "Counter"), 500);
}

// A registration the database refuses (the counter hands out a number a patient holds) is told
// once in the window's words, the database's to the log; nothing is written, the names stay for
// another Save, and Enter held on Save tries once: its repeats press neither Save nor the
// window's default button again.
TEST_F(DbPatientListOPD, ARefusedRegistrationIsToldOnceInTheWindowsWords)
{
    insert("patient_data.tbRegistrationCounters", {{"Name", "HospNum"}, {"Counter", 2}});
    insert("patient_data.tbRegistrationCounters", {{"Name", "OutPatient"}, {"Counter", 900}});
    rows::addPatient(db(), {.hospNum = "2", .lastName = "HELD"});
    auto &w = ui::form<frmRegisterOutpatient>();
    w.Connection = &db();
    w.SearchCriteria = "MERCADO";
    frame().windows.onShow<frmRegisterOutpatient>([](frmRegisterOutpatient &form) {
        form.cmdSave->setFocus();
        expectFailureToldOnce(
            [&form] {
                QTest::keyClick(form.cmdSave, Qt::Key_Return);
                for (int repeat = 0; repeat < 10; ++repeat)
                    for (QWidget *target : {static_cast<QWidget *>(form.cmdSave), static_cast<QWidget *>(&form)}) {
                        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
                        QApplication::sendEvent(target, &held);
                    }
            },
            QStringLiteral("The patient was not registered; nothing was saved."), QStringLiteral("frmRegisterOutpatient"),
            true);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtLastName->text(), "MERCADO");
        form.cmdCancel->click();
    });
    ui::showModal(w);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbMaster").integer(0, "n"), 4);
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM patient_data.tbOutPatient").integer(0, "n"), 3);
    EXPECT_EQ(db().query("SELECT Counter FROM patient_data.tbRegistrationCounters WHERE Name = 'HospNum'").integer(0, "Counter"), 2);
}

// The registration opens without blocking the list that started it, and the list is modal: the
// registration is the list's own window, so it takes clicks (its Cancel) while the list waits.
TEST_F(DbPatientListOPD, TheRegistrationTakesClicksWhileItsListWaits)
{
    QDialog list;
    list.setWindowModality(Qt::ApplicationModal);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    auto &w = ui::form<frmRegisterOutpatient>();
    w.Connection = &db();
    w.SearchCriteria = "MERCADO";
    ui::WindowRunner *scripted = ui::setWindowRunner(nullptr);    // shown as the program shows it
    ui::show(w);
    ui::setWindowRunner(scripted);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Through the window system, which drops the clicks of a window a modal one blocks.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.cmdCancel->mapTo(&w, w.cmdCancel->rect().center()));
    EXPECT_FALSE(w.isVisible());
    w.close();
    list.close();
}

// The registration component cannot be made: the pick lists say so and stay open.
TEST_F(DbPatientListOPD, ARegistrationComponentThatCannotBeMadeIsReported)
{
    frame().messages.expect("Ambulex DLL is not properly installed.");
    show("X", [](frmPatientListOPD &list) {
        list.cmdRegister->click();     // the default factory's component has no window to open
        list.cmdClose->click();
    });
}

} // namespace
