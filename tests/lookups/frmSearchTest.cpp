/*
 * Drives the frmSearch window through its own widgets against a session database that holds three
 * doctors. show() fills in caption, text and query, registers an action for the moment the window
 * appears and opens it modally; each action here ends by choosing a row or closing the window. The
 * tests then read Valid and ResultCode from the form, while the recorded procedure calls tell when
 * the list was queried and with which text. The last test swaps in a component factory that can
 * fail at a chosen stage, to follow the start of the registration.
 */
#include "lookups/frmSearch.h"
#include "lookups/clsRadiologist.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "database/procedures/Procedures.h"
#include "database/schema/Schema.h"
#include "platform/components/Components.h"
#include "platform/db/Catalog.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The program's procedures, and a list whose text "FAIL" makes the call fail.
const db::Catalog &catalogWithFailingList()
{
    // Built on the first call and kept until the program ends, so the reference passed to each
    // fixture stays valid.
    static const db::Catalog catalog = [] {
        db::Catalog c;
        c.version = schema::Version;
        schema::define(c);
        // Argument 1 is the search text, because argument 0 is the fixed "0" of the query that
        // uses this procedure. Texts other than "FAIL" go on to the real search with the same
        // arguments, so the list behaves normally until the failure is wanted.
        c.procedure("radiology.spTest_FailingList", [](db::Connection &connection, const db::Arguments &in) {
            if (in.text(1) == QLatin1String("FAIL"))
                throw db::Error(db::Error::Kind::Sql, QStringLiteral("The list failed."));
            return connection.call("radiology.spRadio_SearchRadiologists", in);
        });
        procedures::registerAll(c);
        return c;
    }();
    return catalog;
}

class DbSearchList : public DbSessionTest
{
protected:
    DbSearchList() : DbSessionTest(catalogWithFailingList())
    {
        // The names are picked for the texts searched later: "TW" finds TWIN and TWINE, an empty
        // text finds all three with SOLO first, and "ZZ" finds none.
        for (const auto &[code, last, first] : {std::tuple{"D1", "SOLO", "ANA"}, {"D2", "TWIN", "BEA"}, {"D3", "TWINE", "CARL"}})
            rows::addDoctor(db(), {.doctorId = code, .lastName = last, .firstName = first, .more = {{"Radiologist", "Y"}}});
        core::state().hospital.HospitalName = QStringLiteral("GENERAL HOSPITAL");
        // Recording starts once the doctors are in, so listed() sees the calls of the window and
        // not those of the setup.
        db().setRecordCalls(true);
    }

    // Shows the list of radiologists for the text, and acts on it.
    frmSearch &show(const QString &criteria, const std::function<void(frmSearch &)> &act,
                    const QString &caption = QStringLiteral("Doctors"))
    {
        // The form is one shared window: a reference returned by an earlier show() also reads the
        // outcome of a later one, and several tests rely on that. It also means that Valid and
        // ResultCode can still hold an earlier choice when the window opens again.
        auto &list = ui::form<frmSearch>();
        list.SearchCaption = caption;
        list.Criteria = criteria;
        list.Query = clsRadiologist::Radiologists.listQuery();
        // Must come before showModal, which returns only when the window has closed; the action is
        // the one chance to work with the open window.
        frame().windows.onShow<frmSearch>(act);
        ui::showModal(list);
        return list;
    }

    // The texts the list was called with, in order.
    QStringList listed() const
    {
        QStringList texts;
        // The search text is the last argument of the list procedure, hence back(); a recorded
        // call without arguments would break this. The cast is needed because db() cannot be
        // called on a const fixture.
        for (const db::ProcedureCall &call : const_cast<DbSearchList *>(this)->db().calls())
            texts << call.arguments.back().toString();
        return texts;
    }
};

QTableWidget *table(frmSearch &list)
{
    // Key presses have to go to the table widget inside the grid, since that is what handles them.
    return list.grdDispWindow->findChild<QTableWidget *>();
}

TEST_F(DbSearchList, LoadsTheListUnderTheCaptionWithTheFirstRowCurrent)
{
    show("TW", [this](frmSearch &list) {
        EXPECT_EQ(list.lblHospital->text(), "GENERAL HOSPITAL");
        EXPECT_EQ(list.lblSTitle->text(), "Doctors");
        EXPECT_EQ(listed(), QStringList{"TW"});
        EXPECT_EQ(list.lblTotal->text(), "2");
        EXPECT_TRUE(list.cmdSelect->isEnabled());
        EXPECT_FALSE(list.cmdRegister->isVisible());
        // Row 0 holds the headings, so the first doctor is row 1.
        EXPECT_EQ(list.grdDispWindow->Row(), 1);
        EXPECT_EQ(list.txtSearchStr->text(), "TWIN, BEA");
        // CellFontBold reads the current cell, so the loop moves it along the heading row. That
        // changes Row, which is why the checks of the current row and the box come first.
        for (int col = 1; col < list.grdDispWindow->Cols(); ++col) {
            list.grdDispWindow->setRow(0);
            list.grdDispWindow->setCol(col);
            EXPECT_TRUE(list.grdDispWindow->CellFontBold()) << col;
        }
        list.cmdCancel->click();
    });
}

TEST_F(DbSearchList, TheFirstColumnIsNarrowOnlyForResidentDoctors)
{
    // The third caption differs from the first only in its capitals and still gets the wide
    // column: the comparison is exact.
    for (const char *caption : {"Resident Doctors", "Doctors", "resident doctors"}) {
        SCOPED_TRACE(caption);
        show("", [caption](frmSearch &list) {
            EXPECT_EQ(list.grdDispWindow->ColWidth(0), 200);
            EXPECT_EQ(list.grdDispWindow->ColWidth(1), QLatin1String(caption) == QLatin1String("Resident Doctors") ? 1000 : 4150);
            EXPECT_EQ(list.grdDispWindow->ColWidth(2), 1500);
            list.cmdCancel->click();
        }, caption);
    }
}

// Typed letters go in upper case and list again after each key; moving in the grid shows the
// row's name in the box without listing again.
TEST_F(DbSearchList, TypingListsAgainAfterEveryKeyAndMovingInTheGridDoesNot)
{
    show("", [this](frmSearch &list) {
        list.txtSearchStr->clear();
        // Drops the calls made so far, so that those counted below come from the keys alone.
        db().clearCalls();
        QTest::keyClicks(list.txtSearchStr, QStringLiteral("tw"));
        EXPECT_EQ(list.txtSearchStr->text(), "TW");
        EXPECT_EQ(list.Criteria, "TW");
        // Two keys give two calls: "t" lists for "T", then "w" lists for "TW".
        EXPECT_EQ(listed(), (QStringList{"T", "TW"}));
        EXPECT_EQ(list.lblTotal->text(), "2");

        list.grdDispWindow->setFocus();
        QTest::keyClick(table(list), Qt::Key_Down);
        EXPECT_EQ(list.txtSearchStr->text(), "TWINE, CARL");
        QTest::keyClick(table(list), Qt::Key_Up);
        EXPECT_EQ(list.txtSearchStr->text(), "TWIN, BEA");
        // Still the same two calls after Down and Up, although the box changed its text twice.
        EXPECT_EQ(listed(), (QStringList{"T", "TW"}));
        list.cmdCancel->click();
    });
}

// Enter in the search box chooses the top visible row, not the highlighted one.
TEST_F(DbSearchList, EnterInTheBoxChoosesTheTopVisibleRow)
{
    const frmSearch &list = show("TW", [](frmSearch &list) {
        // Row 2 is TWINE (D3), yet Enter in the box returns D2 from row 1, the top one.
        list.grdDispWindow->setRow(2);
        QTest::keyClick(list.txtSearchStr, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Valid);
    EXPECT_EQ(list.ResultCode, "D2");
}

TEST_F(DbSearchList, EnterAndADoubleClickInTheGridChooseTheCurrentRow)
{
    const frmSearch &list = show("TW", [](frmSearch &list) {
        // The same row 2 as in the test above, but with Enter pressed in the grid it is D3 that
        // comes back.
        list.grdDispWindow->setRow(2);
        QTest::keyClick(table(list), Qt::Key_Return);
    });
    EXPECT_EQ(list.ResultCode, "D3");
    show("", [](frmSearch &list) {
        list.grdDispWindow->setRow(1);
        Q_EMIT list.grdDispWindow->DblClick();
    });
    // list was bound by the first show() and now reads the second choice: row 1 of the full list,
    // D1.
    EXPECT_TRUE(list.Valid);
    EXPECT_EQ(list.ResultCode, "D1");
}

TEST_F(DbSearchList, AnEmptyListShowsZeroDisablesSelectAndIgnoresEnter)
{
    const frmSearch &list = show("ZZ", [](frmSearch &list) {
        EXPECT_EQ(list.lblTotal->text(), "0");
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        QTest::keyClick(list.txtSearchStr, Qt::Key_Return);
        QTest::keyClick(table(list), Qt::Key_Return);
        // The handler is called directly because click() does nothing on a disabled button; this
        // way the handler itself has to cope with an empty list.
        list.cmdSelect_Click();
        EXPECT_TRUE(list.isVisible());
        list.cmdCancel->click();
    });
    EXPECT_FALSE(list.Valid);
}

TEST_F(DbSearchList, EscapeAndTheCloseBoxAfterAnEarlierChoiceAreNoChoice)
{
    // Makes a real choice first, so that Valid is true and a flag left over from it would show up
    // after Escape.
    show("", [](frmSearch &list) { list.cmdSelect_Click(); });
    ASSERT_TRUE(ui::form<frmSearch>().Valid);
    const frmSearch &list = show("", [](frmSearch &list) { QTest::keyClick(&list, Qt::Key_Escape); });
    EXPECT_FALSE(list.Valid);
    show("", [](frmSearch &list) { list.close(); });
    EXPECT_FALSE(list.Valid);
}

// The typed text is a bound value, whatever characters it holds.
TEST_F(DbSearchList, TextsWithQuotesPercentSignsAndTheMarkListWithoutError)
{
    show("", [this](frmSearch &list) {
        for (const char *text : {"'", "%", "##", "O'N%##"}) {
            SCOPED_TRACE(text);
            list.txtSearchStr->clear();
            db().clearCalls();
            QTest::keyClicks(list.txtSearchStr, QString::fromUtf8(text));
            EXPECT_EQ(listed().last(), QString::fromUtf8(text));
            // "%" finding nothing shows that it is not taken as a wildcard, which would have
            // listed all three doctors.
            EXPECT_EQ(list.lblTotal->text(), "0");
        }
        list.cmdCancel->click();
    });
}

// A re-query that fails while the user types has no caller: the program's error message, and the
// list as it was.
TEST_F(DbSearchList, AFailingListWhileTypingKeepsTheListAndTheWindow)
{
    // Sets the form up by hand instead of through show(), which would put in the normal
    // radiologist query.
    auto &list = ui::form<frmSearch>();
    list.SearchCaption = QStringLiteral("Doctors");
    list.Criteria = QStringLiteral("TW");
    list.Query = lookups::ListQuery("radiology.spTest_FailingList",
                                    {QVariant("0"), lookups::ListQuery::place(lookups::ListQuery::Criteria)});
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        // Setting the text from code does not list: the total is still 2 afterwards, while a
        // search for "FAI" would give 0. The L key then completes "FAIL" and starts the one query
        // that throws.
        list.txtSearchStr->setText(QStringLiteral("FAI"));
        frame().messages.expect("");
        QTest::keyClick(list.txtSearchStr, Qt::Key_L);
        frame().messages.verify();
        EXPECT_EQ(list.lblTotal->text(), "2");
        EXPECT_EQ(list.grdDispWindow->TextMatrix(2, 2), "D3");
        // Back to "FAI", which the procedure accepts and which matches nobody; the 0 proves that
        // the window still lists after the failure.
        QTest::keyClick(list.txtSearchStr, Qt::Key_Backspace);
        EXPECT_EQ(list.lblTotal->text(), "0");
        list.cmdCancel->click();
    });
    ui::showModal(list);
}

// The registration component, made to fail where a case says.
enum class Fail { Nowhere, Creation, Connection, Registration };

class Registration final : public Ambulex::InitDLL
{
public:
    explicit Registration(Fail fail) : m_fail(fail) {}
    void setInitDLLConnection(const components::ConnectionSource &connection) override
    {
        if (m_fail == Fail::Connection)
            throw components::Error(QStringLiteral("no connection"));
        handed = connection.get();
    }
    void initsetup() override
    {
        if (m_fail == Fail::Registration)
            throw components::Error(QStringLiteral("The registration window could not open."));
        started = true;
    }
    db::Connection *handed = nullptr;
    bool started = false;

private:
    Fail m_fail;
};

// Supplies only the registration component, or throws instead of creating it. The other creators
// return empty pointers, as nothing in this test asks for those components.
class RegistrationFactory final : public components::Factory
{
public:
    explicit RegistrationFactory(Fail fail) : m_fail(fail) {}
    std::unique_ptr<Ambulex::InitDLL> createRegistration() override
    {
        if (m_fail == Fail::Creation)
            throw components::Error(QStringLiteral("not registered"));
        return std::make_unique<Registration>(m_fail);
    }
    std::unique_ptr<Formulon::clsFormulon> createFormulon() override { return {}; }
    std::unique_ptr<Medikor::clsDrug> createDrug() override { return {}; }
    std::unique_ptr<Findora::clsFindora> createFindora() override { return {}; }
    std::unique_ptr<Codexa::ICDCodeSearch> createICDCodeSearch() override { return {}; }
    std::unique_ptr<Rolecheck::clsMain> createRolecheck() override { return {}; }
    std::unique_ptr<Patifind::clsPatientSearch> createPatientSearch() override { return {}; }
    std::unique_ptr<Searchlet::clsCodeSearch> createCodeSearch() override { return {}; }
    std::unique_ptr<Reportia::clsResultEntry> createResultEntry() override { return {}; }
    std::unique_ptr<Stockwell::clsInventory> createInventory() override { return {}; }
    std::unique_ptr<TAVEMOClasses::clsTAVEMO> createClasses() override { return {}; }

private:
    Fail m_fail;
};

TEST_F(DbSearchList, RegisterNewPatientStartsTheRegistrationOrSaysWhyNot)
{
    components::currentConnection() = components::ConnectionSource(&db());
    struct Case
    {
        Fail fail;
        // Null means that the registration is expected to start without a message.
        const char *message;
        ui::Style icon;
    };
    const Case cases[] = {
        {Fail::Nowhere, nullptr, ui::NoIcon},
        {Fail::Creation, "Ambulex DLL is not properly installed.", ui::NoIcon},
        {Fail::Connection, "Ambulex DLL is not properly installed.", ui::NoIcon},
        {Fail::Registration, "The registration window could not open.", ui::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.fail));
        RegistrationFactory factory(c.fail);
        // The factory lives for one pass of the loop, so the pointer is taken back at the end of
        // the pass, before the object is destroyed.
        components::setFactory(&factory);
        show("TW", [&](frmSearch &list) {
            if (c.message)
                frame().messages.expect(c.message);
            // Called directly, since the button is not visible in this window.
            list.cmdRegister_Click();
            frame().messages.verify();
            if (c.message) {
                EXPECT_EQ(frame().messages.shown().back().icon(), c.icon);
                EXPECT_EQ(frame().messages.shown().back().title, ui::ProgramTitle);
            }
            EXPECT_TRUE(list.isVisible());
            list.cmdCancel->click();
        });
        if (c.fail == Fail::Nowhere) {
            // The started component stays in the program's globals after the window has closed,
            // which lets the test look into it here.
            auto *registration = dynamic_cast<Registration *>(components::globals().RegistrationComponent.get());
            ASSERT_NE(registration, nullptr);
            EXPECT_TRUE(registration->started);
            EXPECT_EQ(registration->handed, &db());
            EXPECT_EQ(registration->UserID, "");
            // What is handed over is the box's text, which the current row had already turned from
            // "TW" into "TWIN, BEA".
            EXPECT_EQ(registration->SearchCriteria, "TWIN, BEA");
        }
        components::setFactory(nullptr);
    }
}

} // namespace
