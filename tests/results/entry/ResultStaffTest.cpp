#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "lookups/clsNucmed.h"
#include "lookups/clsRadiologist.h"
#include "lookups/frmSearch.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "support/RowsInPlace.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The department searcher: records what it was asked with and answers with a file number when
// it has one to give.
class FakeSearcher final : public Findora::clsFindora
{
public:
    void Initialize_Classes() override {}
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool PatientListing(const QString &criteria, int searchType, bool viewMode) override
    {
        asked << QStringLiteral("%1 %2 %3 %4").arg(criteria).arg(searchType).arg(viewMode).arg(RevenueID);
        RevenueID = QStringLiteral("changed while picking");
        if (answer.isEmpty())
            return false;
        FileNum.FileNum = answer;
        return true;
    }
    bool FileNumFound(const QString &) override { return false; }

    QString answer;
    QStringList asked;
};

class DbResultFileNumber : public DbResultWindow
{
protected:
    DbResultFileNumber()
    {
        auto searcher = std::make_unique<FakeSearcher>();
        this->searcher = searcher.get();
        components::globals().Searcher = std::move(searcher);
    }

    QStringList fileNumbers()
    {
        QStringList rows;
        const db::Recordset rs = db().query("SELECT RevenueID, FileNum, HospNum, LastName FROM radiology.tbRadioFileNumbers "
                                            "WHERE HospNum = '100101' ORDER BY ID");
        for (int i = 0; i < rs.count(); ++i)
            rows << rs.text(i, "RevenueID") + ' ' + rs.text(i, "FileNum") + ' ' + rs.text(i, "LastName");
        return rows;
    }

    QString counter()
    {
        return db().query("SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'XR'").text(0, "FileNumber");
    }

    FakeSearcher *searcher = nullptr;
};

// "..." searches the department's file numbers by the patient's last name; a choice fills the
// box, no choice leaves it.
TEST_F(DbResultFileNumber, ThePickSearchesByTheLastName)
{
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    w->txtFileNo->setText("kept");
    w->cmdFileNum_Click();
    EXPECT_EQ(w->txtFileNo->text(), "kept");
    searcher->answer = "XR-0077";
    w->cmdFileNum_Click();
    EXPECT_EQ(w->txtFileNo->text(), "XR-0077");
    EXPECT_EQ(searcher->asked, QStringList({"RAMOS 206 1 XR", "RAMOS 206 1 XR"}));
    EXPECT_EQ(searcher->RevenueID, "XR");
}

// "Save" records the number as the patient's and moves the counter on, past the old 16-bit
// limit; an empty box writes nothing.
TEST_F(DbResultFileNumber, SaveRecordsTheNumberAndMovesTheCounter)
{
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET FileNoPrefix = 'XR', FileNumber = '32767' WHERE Department = 'XR'");
    const QPointer<frmResultEntry> w = open("XR", "XR-240001", "X");
    ASSERT_TRUE(w);
    const QStringList before = fileNumbers();
    w->txtFileNo->clear();
    frame().messages.expect("No file number found!");
    w->cmdOk_Click();
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Ok);
    EXPECT_EQ(fileNumbers(), before);
    EXPECT_EQ(counter(), "32767");

    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->txtFileNo->text(), "XR32768");
    w->txtFileNo->setText(" XR32768 ");
    frame().messages.expect("File Number Saved!");
    w->cmdOk_Click();
    frame().messages.verify();
    EXPECT_EQ(fileNumbers(), before + QStringList{"XR XR32768 RAMOS"});
    EXPECT_EQ(counter(), "32768");
    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->txtFileNo->text(), "XR32769");
}

// The staff rows of RAMOS's pending chest film; each test gives the line the department and the
// hospital the site it needs.
class DbResultStaff : public DbResultWindow
{
protected:
    void SetUp() override
    {
        w = open("XR", "XR-240001", "X");
        ASSERT_TRUE(w);
    }

    // "First Last" of a doctor, or of an employee where no doctor has the code.
    QString personName(const QString &code)
    {
        db::Recordset rs = db().query("SELECT Firstname AS F, Lastname AS L FROM build_file.tbCoDoctor WHERE DoctorID = :code",
                                      {{":code", code}});
        if (rs.count() == 0)
            rs = db().query("SELECT FirstName AS F, LastName AS L FROM password.tbPasswordMain WHERE EmployeeID = :code",
                            {{":code", code}});
        return rs.count() == 0 ? QStringLiteral("<nobody>") : rs.text(0, "F") + ' ' + rs.text(0, "L");
    }

    QStringList listCodes()
    {
        QStringList codes;
        for (int row = 1; row < w->grdDoctors->Rows(); ++row)
            codes << w->grdDoctors->TextMatrix(row, 1);
        return codes;
    }

    void activate()
    {
        w->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(w));
    }

    QPointer<frmResultEntry> w;
};

// Each look-up picker, by the line's department: the row emptied, the look-up's list of everyone
// (an empty criterion), the choice written as code and "First Last"; a cancel leaves the row
// empty. The reader's printed copy follows every reader chosen.
TEST_F(DbResultStaff, TheLookUpPickersAskTheLookUpOfTheDepartment)
{
    using Box = QLineEdit *frmResultEntry::*;
    struct Case
    {
        const char *button;
        void (frmResultEntry::*click)();
        const char *revenue;
        const lookups::Lookup &lookup;
        Box code, name;
        bool copy;
    };
    const Case cases[] = {
        {"cmdRadiologist", &frmResultEntry::cmdRadiologist_Click, "XR", clsRadiologist::Radiologists,
         &frmResultEntry::txtRadioID, &frmResultEntry::txtRadiologist, true},
        {"cmdRadiologist", &frmResultEntry::cmdRadiologist_Click, "C1", clsRadiologist::Cardio,
         &frmResultEntry::txtRadioID, &frmResultEntry::txtRadiologist, true},
        {"cmdRadiologist", &frmResultEntry::cmdRadiologist_Click, "NU", clsNucmed::Doctors,
         &frmResultEntry::txtRadioID, &frmResultEntry::txtRadiologist, true},
        {"cmdRadiologist", &frmResultEntry::cmdRadiologist_Click, "P4", clsNucmed::Doctors,
         &frmResultEntry::txtRadioID, &frmResultEntry::txtRadiologist, true},
        {"cmdRadio2", &frmResultEntry::cmdRadio2_Click, "XR", clsRadiologist::Residents, &frmResultEntry::txtRadioID2,
         &frmResultEntry::txtRadio2, false},
        {"cmdRadio2", &frmResultEntry::cmdRadio2_Click, "P4", clsRadiologist::Radiologists,
         &frmResultEntry::txtRadioID2, &frmResultEntry::txtRadio2, false},
        {"cmdRadio2", &frmResultEntry::cmdRadio2_Click, "NU", clsNucmed::Technologists, &frmResultEntry::txtRadioID2,
         &frmResultEntry::txtRadio2, false},
        {"cmdRadio3", &frmResultEntry::cmdRadio3_Click, "XR", clsRadiologist::Radiologists,
         &frmResultEntry::txtRadioID3, &frmResultEntry::txtRadio3, false},
        {"cmdRadio3", &frmResultEntry::cmdRadio3_Click, "C1", clsRadiologist::Cardio, &frmResultEntry::txtRadioID3,
         &frmResultEntry::txtRadio3, false},
        {"cmdRadio4", &frmResultEntry::cmdRadio4_Click, "XR", clsRadiologist::Radiologists,
         &frmResultEntry::txtRadioID4, &frmResultEntry::txtRadio4, false},
        {"cmdRadio4", &frmResultEntry::cmdRadio4_Click, "C1", clsRadiologist::Vascular, &frmResultEntry::txtRadioID4,
         &frmResultEntry::txtRadio4, false},
        {"cmdEncoder", &frmResultEntry::cmdEncoder_Click, "XR", clsRadiologist::Radiologists,
         &frmResultEntry::txtRadioID3, &frmResultEntry::txtRadio3, false},
        {"cmdEncoder", &frmResultEntry::cmdEncoder_Click, "C1", clsRadiologist::Vascular, &frmResultEntry::txtRadioID3,
         &frmResultEntry::txtRadio3, false},
        {"cmdPhysician", &frmResultEntry::cmdPhysician_Click, "XR", clsRadiologist::Radiologists,
         &frmResultEntry::txtPhysicianID, &frmResultEntry::txtRefPhysician, false},
        {"cmdPhysician", &frmResultEntry::cmdPhysician_Click, "C1", clsRadiologist::Cardio,
         &frmResultEntry::txtPhysicianID, &frmResultEntry::txtRefPhysician, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.revenue);
        QLineEdit *code = (*w).*c.code;
        QLineEdit *name = (*w).*c.name;
        w->propRevenueID = QString::fromLatin1(c.revenue);
        code->setText("OLD");
        name->setText("Old Name");
        w->txtRadio->setText("Old Copy");
        frame().windows.onShow<frmSearch>([&](frmSearch &list) {
            EXPECT_EQ(list.Query, c.lookup.listQuery());
            EXPECT_EQ(list.Criteria, "");
            EXPECT_EQ(code->text(), "");
            EXPECT_EQ(name->text(), "");
            list.grdDispWindow->setRow(1);
            list.cmdSelect_Click();
        });
        ((*w).*c.click)();
        frame().windows.verify();
        EXPECT_NE(code->text(), "");
        EXPECT_EQ(name->text(), personName(code->text()));
        EXPECT_EQ(w->txtRadio->text(), c.copy ? name->text() : "Old Copy");

        const QString copy = w->txtRadio->text();
        frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
        ((*w).*c.click)();
        frame().windows.verify();
        EXPECT_EQ(code->text(), "");
        EXPECT_EQ(name->text(), "");
        EXPECT_EQ(w->txtRadio->text(), copy);
    }
}

// The storage panel's pickers: the reader looked up by his code as it stands (code and printed
// copy, not the name row); the requesting doctor from the code search, by Enter in his code box.
TEST_F(DbResultStaff, TheStoragePanelsPickersFillTheHiddenRows)
{
    w->txtRadiologist->setText("Shown Reader");
    w->txtRadioID->setText("D0007");
    w->txtRadio->setText("Old Copy");
    w->cmdRadio->click();
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    EXPECT_EQ(w->txtRadio->text(), personName("D0007"));
    EXPECT_EQ(w->txtRadiologist->text(), "Shown Reader");
    // An empty code: the look-up's list of everyone; a cancel leaves the row as it was.
    w->txtRadioID->clear();
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        EXPECT_EQ(list.Criteria, "");
        list.cmdCancel->click();
    });
    w->cmdRadio->click();
    frame().windows.verify();
    EXPECT_EQ(w->txtRadioID->text(), "");
    EXPECT_EQ(w->txtRadio->text(), personName("D0007"));

    w->txtDoctorID->setText("OLD");
    w->txtDoctor->setText("Old Doctor");
    QTest::keyClick(w->txtDoctorID, Qt::Key_Return);   // the search finds nobody: the row stays
    EXPECT_EQ(w->txtDoctorID->text(), "OLD");
    EXPECT_EQ(w->txtDoctor->text(), "Old Doctor");
    codeSearch->answers[{Searchlet::clsCodeSearch::Doctors, ""}] = {true, false, [](FakeCodeSearch &s) {
        s.DoctorRecord = {"D0001", "VILLANUEVA", "RAMON", "P."};
    }};
    QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(w->txtDoctorID->text(), "D0001");
    EXPECT_EQ(w->txtDoctor->text(), "RAMON VILLANUEVA");
    ASSERT_FALSE(codeSearch->calls.empty());
    EXPECT_EQ(codeSearch->calls.back().criteria, "");
    EXPECT_EQ(codeSearch->calls.back().kind, int(Searchlet::clsCodeSearch::Doctors));
}

// The radiologists' list under a given box, by the reader's box: titled "Doctors", name then
// code, and a choice goes into the reader's row.
TEST_F(DbResultStaff, TheRadiologistsListShowsUnderTheBoxGiven)
{
    w->txtRadiologist->setText("dela");
    w->ShowRadiologistList(w->txtRadio3);
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
    EXPECT_EQ(w->lblDoctors->text(), "Doctors");
    ASSERT_GE(w->grdDoctors->Rows(), 2);
    EXPECT_EQ(w->grdDoctors->TextMatrix(1, 2), "D0007");
    EXPECT_EQ(w->grdDoctors->ColWidth(1), 3000);
    const QPoint box = w->txtRadio3->mapTo(w, QPoint(0, 0));
    EXPECT_EQ(w->pctDoctors->pos(), QPoint(box.x(), box.y() + w->txtRadiologist->height()));
    w->grdDoctors->setRow(1);
    w->grdDoctors_DblClick();
    EXPECT_EQ(w->txtRadioID->text(), "D0007");
    EXPECT_EQ(w->txtRadiologist->text(), w->grdDoctors->TextMatrix(1, 1));
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));

    // Nobody's name holds the text: an empty list, shown.
    w->txtRadiologist->setText("nobody at all");
    w->ShowRadiologistList(w->txtRadio3);
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
    EXPECT_EQ(w->grdDoctors->Rows(), 1);
}

// Nobody of the kind: the look-up says so and the row stays empty.
TEST_F(DbResultStaff, ALookUpThatFindsNobodyLeavesTheRowEmpty)
{
    putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Vascular = 'N'");
    w->propRevenueID = "C1";
    w->txtRadioID4->setText("D0005");
    w->txtRadio4->setText("VICENTE SALAZAR");
    frame().messages.expect("Item does not exists.");
    w->cmdRadio4_Click();
    frame().messages.verify();
    EXPECT_EQ(w->txtRadioID4->text(), "");
    EXPECT_EQ(w->txtRadio4->text(), "");
}

// The technologist's picker: the department's list of the people whose name holds the box's
// text (the text only a value), titled by the department, under the row, code then name.
TEST_F(DbResultStaff, TheTechnologistListFollowsTheDepartment)
{
    db().setRecordCalls(true);
    const struct
    {
        const char *revenue, *typed, *procedure, *title;
        QStringList codes;
    } cases[] = {
        {"XR", "", "radiology.spRadio_SelectRadTech", "Technologists", {"4001", "4002"}},
        {"XR", "brien", "radiology.spRadio_SelectRadTech", "Technologists", {"4002"}},
        {"XR", "%", "radiology.spRadio_SelectRadTech", "Technologists", {}},
        // The backtick is a name's kept apostrophe: O`B is O'Brien as O'B is.
        {"XR", "O`B", "radiology.spRadio_SelectRadTech", "Technologists", {"4002"}},
        {"C1", "", "radiology.spRadio_SelectAnesthesiologist", "Anesthesia", {"D0012"}},
        {"NU", "", "radiology.spRadio_SelectNucMed", "Nuclear Medicine Physician", {"D0002", "D0011"}},
        {"P4", "nav", "radiology.spRadio_SelectNucMed", "Nuclear Medicine Physician", {"D0011"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.revenue) + " " + c.typed);
        w->pctDoctors->hide();
        w->propRevenueID = QString::fromLatin1(c.revenue);
        w->txtRadTech->setText(QString::fromUtf8(c.typed));
        db().clearCalls();
        w->cmdRadCode_Click();
        ASSERT_FALSE(db().calls().empty());
        EXPECT_EQ(db().calls().back().name, c.procedure);
        EXPECT_EQ(db().calls().back().arguments, std::vector<QVariant>{QString::fromUtf8(c.typed)});
        EXPECT_EQ(w->lblDoctors->text(), c.title);
        EXPECT_EQ(listCodes(), c.codes);
        EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
        const QPoint button = w->cmdRadCode->mapTo(w, QPoint(0, 0));
        const QPoint box = w->txtRadTech->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(w->pctDoctors->x(), button.x() + w->cmdRadCode->width() - w->pctDoctors->width());
        EXPECT_GT(w->pctDoctors->y(), box.y() + w->txtRadTech->height() - 1);
        EXPECT_EQ(w->grdDoctors->ColWidth(1), 1000);
        EXPECT_EQ(w->grdDoctors->ColWidth(2), 3000);
    }
}

// Only a title of exactly "Doctors" puts the wide column first.
TEST_F(DbResultStaff, TheColumnWidthsFollowTheTitleExactly)
{
    for (const auto &[title, first, second] : {std::tuple{"Doctors", 3000, 1000}, {"Doctors ", 1000, 3000},
                                                {"doctors", 1000, 3000}, {"Technologists", 1000, 3000}}) {
        SCOPED_TRACE(title);
        w->lblDoctors->setText(title);
        w->Init_DoctorsGrid();
        EXPECT_EQ(w->grdDoctors->ColWidth(1), first);
        EXPECT_EQ(w->grdDoctors->ColWidth(2), second);
    }
}

// Six names are chosen with one click; from seven a click only marks the row, and a double
// click or Enter chooses. Any other key closes the list without a choice.
TEST_F(DbResultStaff, AShortListIsChosenWithOneClick)
{
    for (const char *code : {"4011", "4012", "4013", "4014"})
        insert("password.tbPasswordMain", {{"EmployeeID", code}, {"LastName", "Zamora"}, {"FirstName", code}, {"RadTech", "Y"}});
    w->cmdRadCode_Click();
    ASSERT_EQ(w->grdDoctors->Rows(), 7);
    w->grdDoctors->setRow(2);
    w->grdDoctors_Click();
    EXPECT_EQ(w->txtRadTechID->text(), "4002");
    EXPECT_EQ(w->txtRadTech->text(), "O'Brien, Grace Santos");
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));

    insert("password.tbPasswordMain", {{"EmployeeID", "4015"}, {"LastName", "Zamora"}, {"FirstName", "Z"}, {"RadTech", "Y"}});
    w->txtRadTech->clear();
    w->cmdRadCode_Click();
    ASSERT_EQ(w->grdDoctors->Rows(), 8);
    w->grdDoctors->setRow(1);
    w->grdDoctors_Click();
    EXPECT_EQ(w->txtRadTechID->text(), "4002");
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
    w->grdDoctors_KeyDown(Qt::Key_Down);
    EXPECT_EQ(w->txtRadTechID->text(), "4002");
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));

    w->cmdRadCode_Click();
    w->grdDoctors->setRow(1);
    w->grdDoctors_KeyDown(Qt::Key_Return);
    EXPECT_EQ(w->txtRadTechID->text(), "4001");
    EXPECT_EQ(w->txtRadTech->text(), "Aquino, Ramil Torres");
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));

    w->txtRadTech->clear();
    w->cmdRadCode_Click();
    w->grdDoctors->setRow(7);
    w->grdDoctors_DblClick();
    EXPECT_EQ(w->txtRadTechID->text(), "4015");
}

// A hurried clerk types the technologist's name with its apostrophe: the box shows it as typed,
// Enter finds O'Brien kept with her backtick, and her pick reads with the apostrophe; the
// reason, a clinical text the department keeps with backticks, takes the backtick.
TEST_F(DbResultStaff, ANameTypedKeepsItsApostropheAndFindsTheStoredName)
{
    putInPlace(db(), "UPDATE password.tbPasswordMain SET LastName = :name WHERE EmployeeID = '4002'",
               {{":name", QStringLiteral("O'Brien")}});
    activate();
    w->txtRadTech->clear();
    w->txtRadTech->setFocus();
    QTest::keyClicks(w->txtRadTech, "O'B");
    EXPECT_EQ(w->txtRadTech->text(), "O'B");
    EXPECT_EQ(db().query("SELECT LastName || '' AS Kept FROM password.tbPasswordMain WHERE EmployeeID = '4002'")
                  .text(0, "Kept"),
              "O`Brien");
    QTest::keyClick(w->txtRadTech, Qt::Key_Return);
    ASSERT_EQ(listCodes(), QStringList{"4002"});
    w->grdDoctors->setRow(1);
    w->grdDoctors_KeyDown(Qt::Key_Return);
    EXPECT_EQ(w->txtRadTechID->text(), "4002");
    EXPECT_EQ(w->txtRadTech->text(), "O'Brien, Grace Santos");
    QTest::keyClick(w->txtRadTech, Qt::Key_End);
    QTest::keyClicks(w->txtRadTech, "'S");
    EXPECT_EQ(w->txtRadTech->text(), "O'Brien, Grace Santos'S");

    w->txtReason->clear();
    QTest::keyClicks(w->txtReason, "PATIENT'S FALL");
    EXPECT_EQ(w->txtReason->text(), "PATIENT`S FALL");
}

// At ZERBU the second reader is quality control: its list, the row as it was until a choice,
// the choice into that row. At BIRNOX the encoder loads the technologists without showing them,
// and a choice from them goes to the technologist row.
TEST_F(DbResultStaff, TheSitesListsAndWhereTheirChoiceGoes)
{
    core::state().hospital.SiteCode = "ZERBU";
    w->txtRadioID2->setText("OLD");
    w->txtRadio2->setText("ign");
    w->cmdRadio2_Click();
    EXPECT_EQ(w->lblDoctors->text(), "Quality Control");
    EXPECT_EQ(listCodes(), QStringList{"5001"});
    EXPECT_EQ(w->txtRadioID2->text(), "OLD");
    EXPECT_EQ(w->txtRadio2->text(), "ign");
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
    w->grdDoctors->setRow(1);
    w->grdDoctors_Click();
    EXPECT_EQ(w->txtRadioID2->text(), "5001");
    EXPECT_EQ(w->txtRadio2->text(), "Ignacio, Rosario Tan");
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));

    core::state().hospital.SiteCode = "BIRNOX";
    const QPoint placed = w->pctDoctors->pos();
    w->txtRadio3->setText("aqu");
    w->cmdEncoder_Click();
    EXPECT_EQ(w->lblDoctors->text(), "Technologists");
    EXPECT_EQ(listCodes(), QStringList{"4001"});
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));
    EXPECT_EQ(w->pctDoctors->pos(), placed);
    w->grdDoctors->setRow(1);
    w->grdDoctors_DblClick();
    EXPECT_EQ(w->txtRadTechID->text(), "4001");
    EXPECT_EQ(w->txtRadio3->text(), "aqu");
}

// The keys of the staff boxes, typed into the window on screen.
TEST_F(DbResultStaff, TheReaderKeysPickAndMoveOn)
{
    activate();
    const auto choose = [](int row) {
        return [row](frmSearch &list) {
            list.grdDispWindow->setRow(row);
            list.cmdSelect_Click();
        };
    };
    // F1 in the second reader's code box is its pick, not the window's help.
    frame().windows.onShow<frmSearch>(choose(1));
    QTest::keyClick(w->txtRadioID2, Qt::Key_F1);
    frame().windows.verify();
    EXPECT_NE(w->txtRadioID2->text(), "");

    // Ctrl jumps into the co-readers; Enter picks the first and moves to the second's code;
    // Enter there picks him and goes on into the editor.
    w->txtRadioID2->setFocus();
    QTest::keyClick(w->txtRadioID2, Qt::Key_Control);
    EXPECT_TRUE(w->AdditionalReaders);
    EXPECT_EQ(w->focusWidget(), w->txtRadioID3);
    frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
    QTest::keyClick(w->txtRadioID3, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->txtRadioID3);
    frame().windows.onShow<frmSearch>(choose(1));
    QTest::keyClick(w->txtRadioID3, Qt::Key_Return);
    EXPECT_NE(w->txtRadio3->text(), "");
    EXPECT_EQ(w->focusWidget(), w->txtRadioID4);
    frame().windows.onShow<frmSearch>(choose(2));
    QTest::keyClick(w->txtRadioID4, Qt::Key_Return);
    frame().windows.verify();
    EXPECT_NE(w->txtRadio4->text(), "");
    EXPECT_EQ(w->focusWidget(), w->txtInterpretation);

    // With the flag on, coming back to the second reader's code jumps to an empty co-reader;
    // leaving the last code box empty switches it off.
    w->txtRadio3->clear();
    w->txtRadioID2->setFocus();
    EXPECT_EQ(w->focusWidget(), w->txtRadio3);
    w->txtRadioID4->clear();
    w->txtRadioID4->setFocus();
    w->txtReason->setFocus();
    EXPECT_FALSE(w->AdditionalReaders);
    w->txtRadioID2->setFocus();
    EXPECT_EQ(w->focusWidget(), w->txtRadioID2);
}

TEST_F(DbResultStaff, LeavingAnEmptiedNameClearsItsRowAndPyvIgnoresEnter)
{
    activate();
    w->txtRadiologist->setFocus();
    w->txtRadioID->setText("D0007");
    w->txtRadio->setText("MARIA DELA CRUZ");
    w->txtRadiologist->clear();
    w->txtReason->setFocus();
    EXPECT_EQ(w->txtRadioID->text(), "");
    EXPECT_EQ(w->txtRadio->text(), "MARIA DELA CRUZ");
    w->txtRadioID2->setText("D0006");
    w->txtRadio2->setFocus();
    w->txtRadio2->clear();
    w->txtReason->setFocus();
    EXPECT_EQ(w->txtRadioID2->text(), "D0006");

    core::state().hospital.SiteCode = "PYV";
    QTest::keyClick(w->txtRadTech, Qt::Key_Return);
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w));
    w->cmdRadCode->click();
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
    core::state().hospital.SiteCode.clear();
    w->pctDoctors->hide();
    QTest::keyClick(w->txtRadTech, Qt::Key_Return);
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w));
}

// The technologist and the readers are their picks: their code boxes take no typing, and a name
// typed over a pick takes the pick's code with it, so no code stands (and is saved) beside
// another person's name.
TEST_F(DbResultStaff, AStaffCodeStandsOnlyBesideItsPicksName)
{
    activate();
    w->propRevenueID = "XR";
    w->txtRadTech->clear();
    w->cmdRadCode_Click();
    ASSERT_EQ(listCodes(), (QStringList{"4001", "4002"}));
    w->grdDoctors->setRow(1);
    w->grdDoctors_DblClick();
    ASSERT_EQ(w->txtRadTechID->text(), "4001");
    const std::pair<QLineEdit *, QLineEdit *> rows[] = {
        {w->txtRadTechID, w->txtRadTech}, {w->txtRadioID2, w->txtRadio2}, {w->txtRadioID3, w->txtRadio3},
        {w->txtRadioID4, w->txtRadio4}, {w->txtRadioID, w->txtRadiologist}};
    for (const auto &[code, name] : rows) {
        SCOPED_TRACE(code->objectName().toStdString());
        if (code != w->txtRadTechID) {
            code->setText("D0006");
            name->setText("PICKED NAME");
        }
        const QString picked = code->text();
        if (code->isVisibleTo(w)) {
            code->setFocus();
            QTest::keyClicks(code, "4002");
            EXPECT_EQ(code->text(), picked) << "the code box takes no typing";
        }
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "BRIEN");
        EXPECT_EQ(code->text(), "");
    }
}

} // namespace

// The technologist's box emptied and Enter lists the technologists. In the list, the clerk's
// Return chooses and ends there, and Escape closes the list alone: no other window opens, and the
// result window stays with its text.
TEST_F(DbResultStaff, EnterAndEscapeInTheListEndThere)
{
    activate();
    type(*w, "Heart is not enlarged.");
    const QString text = w->txtInterpretation->Text();
    const qsizetype windowsShown = frame().windows.shown().size();
    const auto listed = [this] {
        w->txtRadTech->setFocus();
        w->txtRadTech->clear();
        QTest::keyClick(w->txtRadTech, Qt::Key_Return);
        ASSERT_TRUE(w->pctDoctors->isVisible());
        ASSERT_EQ(w->lblDoctors->text(), "Technologists");
        ASSERT_EQ(listCodes(), QStringList({"4001", "4002"}));
        w->grdDoctors->setFocus();
        w->grdDoctors->setRow(1);
    };
    ASSERT_NO_FATAL_FAILURE(listed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->txtRadTechID->text(), "4001");
    EXPECT_FALSE(w->pctDoctors->isVisible());

    ASSERT_NO_FATAL_FAILURE(listed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->pctDoctors->isVisible());
    EXPECT_EQ(w->txtRadTechID->text(), "4001");

    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtInterpretation->Text(), text);
    EXPECT_EQ(frame().windows.shown().size(), windowsShown) << frame().windows.shown().join(' ').toStdString();
}
