#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "platform/ui/FlexGrid.h"
#include "support/FakeDrugList.h"
#include "support/RecordingDrugInfo.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

// A drug component whose stock card refuses every line.
class RefusingDrugInfo final : public Medikor::clsDrug
{
public:
    class Item final : public Medikor::DrugItem
    {
    public:
        bool SearchDrug(const Medikor::Arguments &) override { return true; }
        void AppendStockCard(const Medikor::Arguments &) override { throw std::runtime_error("stock card refused"); }
    };
    bool InitConnect(db::Connection &) override { return true; }
    Medikor::DrugItem &Drug() override { return m_item; }

private:
    Item m_item;
};

// RAMOS's pending chest PA (exam XR001, whose standard supplies are a film and gauze from the
// supply room), opened by an X-ray session; the drug list and information are the tests'.
class DbResultSupplies : public DbResultWindow
{
protected:
    void SetUp() override
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = QStringLiteral("XR");
        s.department.CurrentDepartmentForm = QStringLiteral("XRAY");
        auto list = std::make_unique<FakeDrugList>();
        drugList = list.get();
        components::globals().DrugList = std::move(list);
        drug = &RecordingDrugInfo::install();
        w = open("XR", "XR-240001", "X");
        ASSERT_TRUE(w);
    }

    QString row(int r)
    {
        QStringList cells;
        for (int col = 1; col <= 8; ++col)
            cells << w->grdSupplies->TextMatrix(r, col);
        return cells.join(QLatin1Char('|'));
    }

    void setRow(int r, const QStringList &cells)
    {
        if (w->grdSupplies->Rows() <= r)
            w->grdSupplies->setRows(r + 1);
        for (int col = 1; col <= 8; ++col)
            w->grdSupplies->setTextMatrix(r, col, cells.value(col - 1));
    }

    // Into a cell as the user comes to it, from the grid: the entry box over it, with the focus.
    void enter(int r, int col)
    {
        w->grdSupplies->setFocus();
        w->grdSupplies->setRow(r);
        w->grdSupplies->setCol(col);
        w->grdSupplies_EnterCell();
    }

    // A stock-card line: kind, hospital and admission numbers, item, reference, quantity,
    // location, room.
    static QString posting(const Medikor::Arguments &a)
    {
        QStringList parts;
        for (int i : {15, 0, 1, 2, 4, 5, 11, 13})
            parts << a.at(i).value_or(QVariant()).toString();
        return parts.join(QLatin1Char('|'));
    }

    FakeDrugList *drugList = nullptr;
    RecordingDrugInfo::Item *drug = nullptr;
    QPointer<frmResultEntry> w;
};

TEST_F(DbResultSupplies, TheExamsStandardSuppliesAreLoadedMarked)
{
    for (const auto &[col, header] : {std::pair{1, "Department"}, {2, "Code"}, {3, "Exam"}, {4, "Quantity"},
                                      {5, "Location"}, {6, "InventoryCode"}})
        EXPECT_EQ(w->grdSupplies->TextMatrix(0, col), header);
    EXPECT_EQ(w->grdSupplies->ColWidth(3), 3000);
    for (int hidden : {5, 6, 7})
        EXPECT_EQ(w->grdSupplies->ColWidth(hidden), 0);
    EXPECT_EQ(w->SuppliesRowCount, 2);
    ASSERT_EQ(w->grdSupplies->Rows(), 3);
    EXPECT_EQ(row(1), "SP|40002|X-RAY FILM 14X17 (SUPPLY ROOM)|1|21|SUP-RAD|XR001|S");
    EXPECT_EQ(row(2), "SP|40001|SURGICAL GAUZE 4X4|2|21||XR001|S");
    EXPECT_FALSE(w->picSupplies->isVisibleTo(w));

    // Another exam's supplies go after them; an exam without any changes nothing.
    w->LoadExamSupplies("CT002", "CT", "W");
    EXPECT_EQ(w->SuppliesRowCount, 4);
    EXPECT_EQ(row(3), "C2|10003|IOPAMIDOL 370 CONTRAST 100ML|1|20|SUP-CON|CT002|W");
    w->LoadExamSupplies("XR999", "XR", "S");
    EXPECT_EQ(w->SuppliesRowCount, 4);
    EXPECT_EQ(w->grdSupplies->Rows(), 5);

    w->InitSuppliesGrid();
    w->LoadExamSupplies("XR999", "XR", "S");
    EXPECT_EQ(w->SuppliesRowCount, 0);

    // "Supplies" shows and hides the panel, its close picture hides it.
    w->cmdSupplies_Click();
    EXPECT_TRUE(w->picSupplies->isVisibleTo(w));
    w->cmdSupplies_Click();
    EXPECT_FALSE(w->picSupplies->isVisibleTo(w));
    w->cmdSupplies_Click();
    w->Image11_Click();
    EXPECT_FALSE(w->picSupplies->isVisibleTo(w));
}

// The exam's supplies loaded again marked "W" and blanked again by that mark; a supply is
// selected when another row holds its code in the same department.
TEST_F(DbResultSupplies, SuppliesMarkedWComeAndGoByTheirMark)
{
    w->LoadExamSuppliesW();
    EXPECT_EQ(w->SuppliesRowCount, 4);
    EXPECT_EQ(row(3), "SP|40002|X-RAY FILM 14X17 (SUPPLY ROOM)|1|21|SUP-RAD|XR001|W");
    EXPECT_EQ(row(4), "SP|40001|SURGICAL GAUZE 4X4|2|21||XR001|W");

    const struct
    {
        int row;
        const char *code, *department;
        bool selected;
    } cases[] = {{1, "40002", "SP", true},   // row 3 holds it too
                 {5, "40001", "SP", true},   {1, "40001", "C2", false},
                 {1, "99999", "SP", false}};
    for (const auto &c : cases)
        EXPECT_EQ(w->IsSupplySelected(c.row, c.code, c.department), c.selected) << c.row << " " << c.code;

    w->RemoveSuppliesByMark("W");
    EXPECT_EQ(row(1), "SP|40002|X-RAY FILM 14X17 (SUPPLY ROOM)|1|21|SUP-RAD|XR001|S");
    EXPECT_EQ(row(3), "|||||||");
    EXPECT_EQ(row(4), "|||||||");
    EXPECT_FALSE(w->IsSupplySelected(1, "40002", "SP"));
    // Blanked rows stay counted: new supplies go after them.
    EXPECT_EQ(w->SuppliesRowCount, 4);

    frame().messages.expect("");
    w->ShowBlankMessage();
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().text, "");
}

// The entry box's keys per column, typed into the window on screen.
TEST_F(DbResultSupplies, TheEntryBoxFiltersItsColumnsKeys)
{
    w->cmdSupplies_Click();
    w->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(w));
    const struct { int col; const char *typed, *kept; } cases[] = {
        {1, "sp-1", "SP-1"}, {2, "ab`1", "AB`1"}, {4, "ab-2.5+", "2.5+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        enter(1, c.col);
        ASSERT_TRUE(w->txtEntry->isVisible());
        w->txtEntry->clear();
        QTest::keyClicks(w->txtEntry, c.typed);
        EXPECT_EQ(w->txtEntry->text(), c.kept);
        EXPECT_EQ(w->grdSupplies->TextMatrix(1, c.col), c.kept);
    }

    // Entering the quantity shows 1; an empty quantity becomes 1 on Enter, and on the last row
    // Enter appends a blank row and goes to its Department, which takes the department's
    // stock-card revenue.
    enter(2, 4);
    EXPECT_EQ(w->txtEntry->text(), "1");
    w->txtEntry->clear();
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(w->grdSupplies->TextMatrix(2, 4), "1");
    EXPECT_EQ(w->grdSupplies->Rows(), 4);
    EXPECT_EQ(w->grdSupplies->Row(), 3);
    EXPECT_EQ(w->grdSupplies->Col(), 1);
    EXPECT_EQ(row(3), "SP||RADIOLOGY SUPPLIES||21|SUP-RAD||");
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->txtEntry->text(), "SP");

    QTest::keyClick(w->txtEntry, Qt::Key_Escape);
    EXPECT_FALSE(w->txtEntry->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DbResultSupplies, TheDepartmentAndSupplyLookUps)
{
    setRow(1, {"", "", "", "", "", "", "XR001", "S"});
    w->grdSupplies->setRow(1);
    EXPECT_TRUE(w->ValidateRevenueCode("C2"));
    EXPECT_EQ(row(1), "C2||CONTRAST MEDIA||20|SUP-CON|XR001|S");
    EXPECT_EQ(w->txtRevenueID->text(), "C2");
    frame().messages.expect("Item does not exists.");
    EXPECT_FALSE(w->ValidateRevenueCode("ZZ"));
    frame().messages.verify();
    EXPECT_EQ(row(1), "C2||CONTRAST MEDIA||20|SUP-CON|XR001|S");

    // A number is the item; Enter finds it, names the row and goes on to Quantity.
    drug->found = true;
    drug->DrugName = "IOPAMIDOL 370";
    enter(1, 2);
    w->txtEntry->setText("10003");
    QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(w->txtEntry_KeyPress(&enterKey));
    EXPECT_EQ(row(1), "C2|10003|IOPAMIDOL 370||20|SUP-CON|XR001|");
    EXPECT_EQ(core::state().handover.LineRevenueID, "C2");
    EXPECT_EQ(w->grdSupplies->Col(), 4);
    ASSERT_FALSE(drug->searches.empty());
    EXPECT_EQ(drugList->shown.size(), 0u);

    // A text is looked for in the drug list of the row's location, under the row's name.
    drugList->picks[{"20", "IOP"}] = "10003";
    EXPECT_TRUE(w->ValidateSupply("IOP", "20"));
    ASSERT_EQ(drugList->shown.size(), 1u);
    EXPECT_EQ(drugList->shown[0].title, "Iopamidol 370");
    EXPECT_EQ(drugList->shown[0].location, "20");
    EXPECT_EQ(w->grdSupplies->TextMatrix(1, 2), "10003");

    drug->found = false;
    frame().messages.expect("Supply not found on file.");
    EXPECT_FALSE(w->ValidateSupply("99999", "20"));
    frame().messages.verify();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_EQ(w->grdSupplies->TextMatrix(1, 2), "10003");
}

// What a verification posts: the exam's rows with a code that were chosen again or loaded other
// than standard, one stock-card line each, "CS" for a row without inventory code.
TEST_F(DbResultSupplies, ChargeSuppliesPostsTheExamsChosenRows)
{
    w->InitSuppliesGrid();
    setRow(1, {"SP", "40001", "GAUZE", "2", "21", "SUP-RAD", "XR001", ""});
    setRow(2, {"SP", "40002", "FILM", "3", "21", "", "XR001", "W"});
    setRow(3, {"SP", "40003", "STANDARD", "1", "21", "SUP-RAD", "XR001", "S"});
    setRow(4, {"SP", "", "NO CODE", "1", "21", "SUP-RAD", "XR001", ""});
    setRow(5, {"C2", "10003", "OTHER EXAM", "1", "20", "SUP-CON", "CT002", ""});
    w->ChargeSupplies("C000101X", "XR001", db());
    QStringList posted;
    for (const Medikor::Arguments &a : drug->stockCards)
        posted << posting(a);
    EXPECT_EQ(posted, QStringList({"SUP-RAD|100101|2410001|40001|C000101X|2|21|201",
                                   "CS|100101|2410001|40002|C000101X|3|21|201"}));
}

// A verification without identity check posts the exam's chosen rows once, in its transaction.
TEST_F(DbResultSupplies, AVerificationPostsTheSuppliesOnce)
{
    w->close();
    const QPointer<frmResultEntry> drafted = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(drafted);
    drafted->department.setup.SetupVerifyByPassword = false;
    drafted->grdSupplies->setTextMatrix(1, 2, "40001");
    drafted->grdSupplies->setTextMatrix(1, 4, "3");
    drafted->grdSupplies->setTextMatrix(1, 5, "21");
    drafted->grdSupplies->setTextMatrix(1, 7, drafted->ExamID);
    const QString tail = drafted->RefNum + "|3|21|" + drafted->txtRoomNo->text();
    drafted->cmdSaveVerify_Click();
    EXPECT_EQ(db().query("SELECT VerifyByID FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'")
                  .text(0, "VerifyByID"),
              "1003");
    ASSERT_EQ(drug->stockCards.size(), 1u);
    EXPECT_EQ(posting(drug->stockCards[0]), "CS|100101|2410001|40001|" + tail);
    EXPECT_EQ(tail.left(8), "C000204X");
}

// A posting that fails takes the whole verification with it, and the error is shown.
TEST_F(DbResultSupplies, AFailingPostingLeavesTheVerificationUndone)
{
    components::globals().DrugInfo = std::make_unique<RefusingDrugInfo>();
    w->close();
    const QPointer<frmResultEntry> drafted = open("XR", "XR-240006", "Y");
    ASSERT_TRUE(drafted);
    drafted->department.setup.SetupVerifyByPassword = false;
    drafted->grdSupplies->setTextMatrix(1, 2, "40001");
    drafted->grdSupplies->setTextMatrix(1, 4, "1");
    drafted->grdSupplies->setTextMatrix(1, 5, "21");     // the supply room, which stocks it
    drafted->grdSupplies->setTextMatrix(1, 7, drafted->ExamID);
    const auto state = [this] {
        return db().query("SELECT l.Status, r.VerifyByID FROM radiology.tbXRRequest l JOIN radiology.tbRadiologyResults r "
                          "ON r.RequestNum = l.RequestNum WHERE l.RequestNum = 'XR-240006'")
                   .text(0, "Status")
               + db().query("SELECT COALESCE(VerifyByID, '') AS v FROM radiology.tbRadiologyResults "
                            "WHERE RequestNum = 'XR-240006'")
                     .text(0, "v");
    };
    const QString before = state();
    frame().messages.expect("stock card refused");
    drafted->cmdSaveVerify_Click();
    frame().messages.verify();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(drafted->isVisible());

    // A quantity beyond the bounds of a stock line is refused by the stock card's writer: the
    // verification is undone as well.
    drafted->grdSupplies->setTextMatrix(1, 4, "1000");
    frame().messages.expect("Quantity: the quantity must be a whole number from 1 to 999.");
    drafted->cmdSaveVerify_Click();
    frame().messages.verify();
    EXPECT_EQ(state(), before);
}

TEST_F(DbResultSupplies, TheFilmCommandsOpenTheirWindowsForTheRequestOnScreen)
{
    frame().windows.onShow<frmFilmInventory>([](frmFilmInventory &f) {
        EXPECT_EQ(f.RequestNum, "XR-240001");
        f.cmdClose->click();
    });
    w->cmdFilms_Click();
    frame().windows.verify();
    EXPECT_EQ(w->FilmAdjustOrWaste, 2);

    // Without a request number neither opens anything.
    w->txtTransNo->clear();
    w->cmdFilms_Click();
    w->cmdFilmsReleased_Click();
}

} // namespace
