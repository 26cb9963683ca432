// The look-ups as a new user walks them on a fresh demo database: every list window closed
// without a choice leaves its caller as it was, whoever an earlier showing chose; every window
// with a look-up and a save writes for the record looked up, never for a key typed after it.

#include "billing/frmCreditMemo.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListRad.h"
#include "lookups/frmSearchPatient.h"
#include "masters/frmBuildFormFormats.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmRadiologist.h"
#include "billing/frmReprint.h"
#include "reports/frmLedger.h"
#include "requests/assessment/frmAssess.h"
#include "scheduling/frmScheduling.h"
#include "security/frmProgSettings.h"
#include "support/windows/DemoProgram.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

class DbLookupWalk : public DbDemoProgram
{
protected:
    // The patient list's row whose last name is `lastName`, clicked and selected.
    template <class L>
    static void choose(L &list, const QString &lastName)
    {
        const int row = rowOf(*list.flexMSHList, 2, lastName);
        ASSERT_GT(row, 0) << rowsShown(*list.flexMSHList);
        clickRow(*list.flexMSHList, row);
        press(list.cmdOK);
    }
    // Shows the window as its command does and runs `script` in it; closes it afterwards.
    template <class W>
    static void inWindow(const std::function<void(W &)> &script)
    {
        frame().windows.onShow<W>([script](W &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            script(w);
            if (w.isVisible())
                w.close();
        });
        ui::showModal(ui::form<W>());
        frame().windows.verify();
    }
    // Types a key into the caller's box and presses Enter; `inList` acts in the list window L
    // that opens.
    template <class L>
    static void search(QLineEdit *box, const QString &key, const std::function<void(L &)> &inList)
    {
        typeInto(box, key);
        frame().windows.onShow<L>(inList);
        QTest::keyClick(box, Qt::Key_Return);
        frame().windows.verify();
    }
    template <class L>
    static void close(L &list)
    {
        press(list.cmdCancel);
    }
    // The boxes of a window, between bars, for a comparison.
    static std::string boxes(std::initializer_list<const QLineEdit *> list)
    {
        QStringList texts;
        for (const QLineEdit *box : list)
            texts << box->text();
        return texts.join(QLatin1Char('|')).toStdString();
    }

    // F6, AQUINO chosen in the patient list of its confined patients, the entry abandoned.
    void chooseAquinoInTheAssessment()
    {
        pressAt<frmAssess>(Morning, Qt::Key_F6, [](frmAssess &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            clickBox(w.optConfined);
            search<frmPatientList>(w.txtSname, QStringLiteral("AQ"),
                                   [](frmPatientList &list) { choose(list, QStringLiteral("AQUINO")); });
            ASSERT_EQ(w.txtSname->text(), "AQUINO");
            frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
            press(w.cmdClose);
        });
    }

    // What the assessment window shows of its patient.
    static std::string patientShown(frmAssess &w)
    {
        return QStringList{w.txtSname->text(), w.txtFname->text(), w.txtMname->text(), w.txtHospNum->text(),
                           w.txtIDNum->text(), w.txtDoctorID->text(), QString::number(w.fraExams->isEnabled())}
            .join(QLatin1Char('|'))
            .toStdString();
    }
};

// AQUINO picked in F6's patient list, the entry abandoned; F6 again, a surname nobody has and the
// list closed: the window shows nobody, and Save writes nothing.
TEST_F(DbLookupWalk, AnAssessmentListClosedWithoutAChoiceFillsNobodyIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const qint64 assessments = rowsIn("billing.tbCashAssessment");
    chooseAquinoInTheAssessment();
    pressAt<frmAssess>(Morning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optConfined);
        typeInto(w.txtSname, QStringLiteral("ZZZ"));
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            EXPECT_EQ(list.flexMSHList->Rows(), 1) << rowsShown(*list.flexMSHList);
            press(list.cmdCancel);
        });
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(patientShown(w), "ZZZ||||||0");
        frame().messages.expect("Please enter patient's requesting doctor");
        press(w.cmdSave);
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    EXPECT_EQ(rowsIn("billing.tbCashAssessment"), assessments);
}

// Every caller of a patient list: a patient chosen in one search, then a key nobody has and the
// list closed without a choice: the caller shows what it showed before that search, nothing of
// the patient chosen earlier, which its save could write.
TEST_F(DbLookupWalk, EveryListClosedWithoutAChoiceLeavesItsCallerAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    const QString nobody = QStringLiteral("ZZZ");
    const auto chooseAquino = [](auto &list) { choose(list, QStringLiteral("AQUINO")); };
    const auto closeList = [](auto &list) { close(list); };
    struct Line
    {
        const char *window;
        std::function<void()> walk;
    };
    const Line lines[] = {
        {"assessment (F6)", [&] {
             chooseAquinoInTheAssessment();
             inWindow<frmAssess>([&](frmAssess &w) {
                 clickBox(w.optConfined);
                 typeInto(w.txtSname, nobody);
                 const std::string before = patientShown(w);
                 search<frmPatientList>(w.txtSname, nobody, closeList);
                 EXPECT_EQ(patientShown(w), before);
                 frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
             });
         }},
        {"scheduling", [&] {
             inWindow<frmScheduling>([&](frmScheduling &w) {
                 search<frmPatientList>(w.txtIdNum, "AQ", [](frmPatientList &list) {
                     list.cmbPatientCode->setCurrentIndex(0);
                     press(list.cmdSearch);
                     choose(list, QStringLiteral("AQUINO"));
                 });
                 ASSERT_EQ(w.txtLastname->text(), "AQUINO");
                 const auto shown = [&w] { return boxes({w.txtIdNum, w.txtHospNum, w.txtLastname, w.txtFirstname}); };
                 typeInto(w.txtIdNum, nobody);
                 const std::string before = shown();
                 search<frmPatientList>(w.txtIdNum, nobody, closeList);
                 EXPECT_EQ(shown(), before);
             });
         }},
        {"charges reprint", [&] {
             chooseAquinoInTheAssessment();
             inWindow<frmReprint>([&](frmReprint &w) {
                 const auto shown = [&w] { return boxes({w.txtIDNum, w.txtHospNum, w.txtLastName, w.txtCompany, w.txtRoom}); };
                 const std::string before = shown();
                 search<frmPatientList>(w.txtSearch, nobody, closeList);
                 EXPECT_EQ(shown(), before);
             });
         }},
        {"patient ledger", [&] {
             chooseAquinoInTheAssessment();
             inWindow<frmLedger>([&](frmLedger &w) {
                 const auto shown = [&w] { return boxes({w.txtIDNum, w.txtHospNum, w.txtName, w.txtRoom, w.txtCompany}); };
                 const std::string before = shown();
                 search<frmPatientList>(w.txtSearch, nobody, closeList);
                 EXPECT_EQ(shown(), before);
             });
         }},
        {"patient search by number", [&] {
             inWindow<frmSearchPatient>([&](frmSearchPatient &w) {
                 w.cmbPatientCode->setCurrentIndex(0);
                 search<frmPatientListRad>(w.txtIDNum, "AQ", chooseAquino);
                 ASSERT_FALSE(w.txtHospNum->text().isEmpty());
                 const auto shown = [&w] { return boxes({w.txtIDNum, w.txtHospNum, w.txtPatientName}); };
                 typeInto(w.txtIDNum, nobody);
                 const std::string before = shown();
                 search<frmPatientListRad>(w.txtIDNum, nobody, closeList);
                 EXPECT_EQ(shown(), before);
             });
         }},
    };
    for (const Line &line : lines) {
        SCOPED_TRACE(line.window);
        line.walk();
    }
}

} // namespace
