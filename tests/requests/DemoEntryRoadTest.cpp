// The request and rights windows as a new user meets them: the demo hospital, the README's users
// logged in through the program's own start-up, the windows driven by their keys and buttons.

#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivable/frmReceivableEntry.h"

#include "core/State.h"
#include "database/Database.h"
#include "lookups/frmPatientList.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "pricing/PricingEngine.h"
#include "security/frmVerifyRights.h"
#include "shell/Main.h"
#include "support/Staff.h"
#include "support/TestDatabase.h"
#include "support/ListedChanges.h"
#include "support/TestFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using F = pricing::ChargeField;

namespace {

// The demo hospital with the program started and a README user logged in.
class DbDemoEntryRoad : public DbTest
{
protected:
    DbDemoEntryRoad()
        : DbTest(TestDatabase::Contents::Demo)
    {
        m_previous = clsCurrentUser::setConnector([this] { return database::open(database().settings()); });
    }
    ~DbDemoEntryRoad() override
    {
        ui::windows().clear();
        core::resetState();
        clsCurrentUser::setConnector(m_previous);
    }
    void logIn(const QString &code, const QString &password)
    {
        m_lock = std::make_unique<QLockFile>(m_dir.filePath(QStringLiteral("imaging.lock")));
        staff::logInWith(code, password);
        ASSERT_TRUE(shell::Main(*m_lock));
        ASSERT_EQ(core::state().department.CurrentRevenueID, QStringLiteral("XR"));
    }

    // The user clicks a cell of a request grid.
    static void clickCell(FlexGrid &grid, int row, int col)
    {
        auto *table = grid.findChild<QTableWidget *>();
        const QPoint at = table->viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    // The list that a surname and Enter open: it opens filled; the patient of `hospNum` is chosen.
    static void chooseFromList(const QString &hospNum)
    {
        frame().windows.onShow<frmPatientList>([hospNum](frmPatientList &list) {
            int row = 1;
            while (row < list.flexMSHList->Rows() && list.flexMSHList->TextMatrix(row, 1) != hospNum)
                ++row;
            ASSERT_LT(row, list.flexMSHList->Rows()) << hospNum.toStdString() << " is not listed";
            list.flexMSHList->setRow(row);
            list.cmdOK->click();
        });
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QLockFile> m_lock;

private:
    clsCurrentUser::Connector m_previous;
};

// What an entry window shows: every box, tick and option, and every grid cell.
QStringList entryWindowShows(QWidget &window)
{
    QStringList shown;
    for (const QLineEdit *box : window.findChildren<QLineEdit *>())
        shown << box->objectName() + QLatin1Char('=') + box->text();
    for (const QTextEdit *box : window.findChildren<QTextEdit *>())
        shown << box->objectName() + QLatin1Char('=') + box->toPlainText();
    for (const QAbstractButton *box : window.findChildren<QAbstractButton *>())
        if (box->isCheckable())
            shown << (box->text().isEmpty() ? box->objectName() : box->text()) + (box->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    for (const FlexGrid *grid : window.findChildren<FlexGrid *>())
        for (int row = 0; row < grid->Rows(); ++row)
            for (int col = 0; col < grid->Cols(); ++col)
                shown << QStringLiteral("%1(%2,%3)=%4").arg(grid->objectName()).arg(row).arg(col).arg(grid->TextMatrix(row, col));
    return shown;
}

// Leaves something of a first visit in every box, tick and grid, as a user's work would.
void scribbleOverEntryWindow(QWidget &window)
{
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("EARLIER"));
    }
    for (QTextEdit *box : window.findChildren<QTextEdit *>()) {
        const QSignalBlocker quiet(box);
        box->setPlainText(QStringLiteral("EARLIER"));
    }
    for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
        const QSignalBlocker quiet(box);
        box->setChecked(!box->isChecked());
    }
    // The grids on view; a pick list waiting in a hidden panel is filled when it is opened.
    for (FlexGrid *grid : window.findChildren<FlexGrid *>())
        if (grid->isVisibleTo(&window) && grid->Rows() > grid->FixedRows() && grid->Cols() > grid->FixedCols()) {
            grid->setRows(grid->Rows() + 1);
            grid->setTextMatrix(grid->FixedRows(), grid->FixedCols(), QStringLiteral("EARLIER"));
        }
}

template <class W> void opensTwiceAlike()
{
    QStringList first;
    frame().windows.onShow<W>([&first](W &w) {
        first = entryWindowShows(w);
        scribbleOverEntryWindow(w);
        static_cast<QDialog &>(w).done(QDialog::Rejected);   // gone without a question: the scribbles are no entry
    });
    ui::showModal(ui::form<W>());
    frame().windows.onShow<W>([&first](W &w) {
        EXPECT_EQ(listedChanges(first, entryWindowShows(w)), "");
        static_cast<QDialog &>(w).done(QDialog::Rejected);
    });
    ui::showModal(ui::form<W>());
}

} // namespace

// Every entry window opened again shows what its first opening showed, whatever was left in it.
TEST_F(DbDemoEntryRoad, EachEntryWindowsSecondOpeningSharesNothingWithTheFirst)
{
    logIn(QStringLiteral("1001"), QStringLiteral("admin123"));
    {
        SCOPED_TRACE("assessment");
        opensTwiceAlike<frmAssess>();
    }
    {
        SCOPED_TRACE("in-patient");
        opensTwiceAlike<frmInPatient>();
    }
    {
        SCOPED_TRACE("out-patient");
        opensTwiceAlike<frmOutPatient>();
    }
    {
        SCOPED_TRACE("receivable");
        opensTwiceAlike<frmReceivableEntry>();
    }
}

// A walk-in assessment saved for BAUTISTA with Portable ticked and a reason; the next opening,
// for the out-patient AQUINO, prices the chest PA at her rate A, 450.00, with no tick and no
// reason of BAUTISTA's.
TEST_F(DbDemoEntryRoad, TheNextAssessmentKeepsNothingOfTheLast)
{
    logIn(QStringLiteral("1001"), QStringLiteral("admin123"));
    frmAssess &w = ui::form<frmAssess>();
    const auto typeLine = [&w](const QString &code) {
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
        ASSERT_FALSE(w.txtEntry->isHidden());
        QTest::keyClicks(w.txtEntry, code);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    };
    const auto amount = [&w] { return w.grdTable->TextMatrix(1, w.engine().layout().column(F::Amount)); };

    frame().windows.onShow<frmAssess>([&](frmAssess &) {
        QTest::mouseClick(w.optWalkin, Qt::LeftButton);
        QTest::keyClicks(w.txtSname, QStringLiteral("BAUTISTA"));
        chooseFromList(QStringLiteral("100401"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_EQ(w.txtHospNum->text(), QStringLiteral("100401"));
        typeLine(QStringLiteral("XR001"));
        const QString unmarked = amount();
        EXPECT_FALSE(unmarked.isEmpty());
        QTest::mouseClick(w.chkPortable, Qt::LeftButton);
        EXPECT_GT(Money::parse(amount()).value_or(Money()), Money::parse(unmarked).value_or(Money())) << "Portable marks the line up";
        QTest::keyClicks(w.txtReason, QStringLiteral("FELL FROM A LADDER"));
        // An outside doctor: code 0 and his name.
        QTest::keyClicks(w.txtDoctorID, QStringLiteral("0"));
        QTest::keyClicks(w.txtDoctor, QStringLiteral("WALK-IN"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    ui::showModal(w);

    frame().windows.onShow<frmAssess>([&](frmAssess &) {
        EXPECT_FALSE(w.chkPortable->isChecked());
        EXPECT_TRUE(w.txtReason->text().isEmpty());
        EXPECT_TRUE(w.txtSname->text().isEmpty());
        EXPECT_TRUE(w.optReg->isChecked()) << "each opening starts on the registered out-patients";
        QTest::keyClicks(w.txtSname, QStringLiteral("AQUINO"));
        chooseFromList(QStringLiteral("100190"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_EQ(w.txtHospNum->text(), QStringLiteral("100190"));
        typeLine(QStringLiteral("XR001"));
        EXPECT_EQ(amount(), QStringLiteral("450.00"));
        EXPECT_EQ(w.txtGross->text(), QStringLiteral("450.00"));
        EXPECT_FALSE(w.chkPortable->isChecked());
        EXPECT_TRUE(w.txtReason->text().isEmpty());
        frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
    ui::showModal(w);
    const db::Recordset saved = db().query(
        "SELECT HospNum, ItemID, Amount FROM billing.tbCashAssessment WHERE HospNum IN ('100401', '100190')");
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.text(0, "HospNum"), QStringLiteral("100401"));
}

// Under "OPD CASH" the list searches the walk-ins, and opens with them listed: CASTILLO is found.
TEST_F(DbDemoEntryRoad, TheWalkInListOpensFilledWithTheWalkIns)
{
    logIn(QStringLiteral("1001"), QStringLiteral("admin123"));
    frmAssess &w = ui::form<frmAssess>();
    frame().windows.onShow<frmAssess>([&](frmAssess &) {
        QTest::mouseClick(w.optWalkin, Qt::LeftButton);
        QTest::keyClicks(w.txtSname, QStringLiteral("CASTILLO"));
        chooseFromList(QStringLiteral("100601"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("100601"));
        EXPECT_EQ(w.txtFname->text(), QStringLiteral("ELENA"));
        frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        w.close();
    });
    ui::showModal(w);
}

// Typing the radiologist's code in Verify Rights and pressing Save changes nothing: no one was
// looked up.
TEST_F(DbDemoEntryRoad, ACodeTypedInVerifyRightsIsNoPick)
{
    logIn(QStringLiteral("1001"), QStringLiteral("admin123"));
    const auto stored = [this] {
        return db().query("SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = '1003'").text(0, "Access");
    };
    const QString before = stored();
    const auto logged = [this] { return db().query("SELECT * FROM build_file.tbLogUserUpdate").count(); };
    const auto loggedBefore = logged();
    frame().windows.onShow<frmVerifyRights>([](frmVerifyRights &w) {
        QTest::keyClicks(w.txtEmployeeID, QStringLiteral("1003"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        w.close();
    });
    ui::showModal(ui::form<frmVerifyRights>());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(logged(), loggedBefore);
}
