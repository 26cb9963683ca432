#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "platform/components/Components.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>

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
    db().execute("UPDATE radiology.tbRadioSetup SET FileNoPrefix = 'XR', FileNumber = '32767' WHERE Department = 'XR'");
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

} // namespace
