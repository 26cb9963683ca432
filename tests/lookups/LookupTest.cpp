/*
 * Runs the look-up classes against their database procedures and checks the answer, the code held
 * afterwards, the calls made and the messages shown. Each class operation is wrapped in a probe,
 * so one table-driven loop can take them all through the same sequence: exact search, count, pick
 * list, reading the chosen row. Calls are recorded by the connection and cleared before a
 * validation whose calls are compared. The later tests take single cases on real objects: null
 * fields, a row deleted meanwhile, a list closed without a choice, and text with special
 * characters.
 */
#include "lookups/Lookup.h"
#include "lookups/clsInterpretation.h"
#include "lookups/clsNucmed.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/clsRadiologist.h"
#include "lookups/clsResidentDoctors.h"
#include "lookups/clsSonologist.h"
#include "lookups/frmSearch.h"
#include "support/Rows.h"
#include "support/RowsInPlace.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

// Every look-up over the same people: SOLO alone, TWIN and TWINE sharing "TW", of every kind;
// the X-ray revenue codes XR alone, RS and RX both beginning with "R".
class DbLookup : public DbSessionTest
{
protected:
    DbLookup()
    {
        // The doctors carry every flag, so the same texts and codes work for all the doctor
        // look-ups, which then differ just in procedure and mode.
        const demo::Row everyKind{{"Radiologist", "Y"}, {"Resident", "Y"}, {"Cardio", "Y"},
                                  {"Vascular", "Y"}, {"Sonologist", "Y"}, {"NuclearMedicine", "Y"}};
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "SOLO", .firstName = "ANA", .more = everyKind});
        rows::addDoctor(db(), {.doctorId = "D2", .lastName = "TWIN", .firstName = "BEA", .more = everyKind});
        rows::addDoctor(db(), {.doctorId = "D3", .lastName = "TWINE", .firstName = "CARL", .more = everyKind});
        // Technologists come from another table but share the last names, so "TW" finds two of
        // them as well.
        for (const auto &[code, last] : {std::pair{"E1", "SOLO"}, {"E2", "TWIN"}, {"E3", "TWINE"}})
            insert("password.tbPasswordMain", {{"EmployeeID", code}, {"LastName", last}, {"NucMedTech", "Y"}});
        rows::addRevenueCode(db(), {.revenueId = "XR", .name = "X-RAY", .departmentCode = "XR"});
        rows::addRevenueCode(db(), {.revenueId = "RS", .name = "RADIOLOGY SUPPLIES", .departmentCode = "XR"});
        rows::addRevenueCode(db(), {.revenueId = "RX", .name = "RADIOGRAPHIC MARKERS", .departmentCode = "XR"});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        // This look-up is used through one shared object, so the code it holds from an earlier
        // test has to be wiped.
        clsRadioRevenueCode::shared() = clsRadioRevenueCode{};
        // Switched on after the rows are in, so that filling the tables is not recorded.
        db().setRecordCalls(true);
    }
};

// A look-up object under test: its operation, and the code and name it holds.
struct Probe
{
    std::function<bool(const QString &)> validate;
    std::function<QString()> code;
};

// Deduces the class from the member function and returns a factory, not a probe, so the object is
// created when the loop reaches its operation. Both functions of the probe share ownership of that
// object: the code read is the one the validation has set, and the object lives as long as the
// probe does.
template <class C> std::function<Probe()> probe(bool (C::*operation)(const QString &))
{
    return [operation] {
        auto object = std::make_shared<C>();
        return Probe{[object, operation](const QString &text) { return ((*object).*operation)(text); },
                     [object] { return object->DoctorID; }};
    };
}

// Separate from the template because this look-up works on the shared object and holds its code in
// RevenueID, not in DoctorID.
Probe revenueProbe()
{
    clsRadioRevenueCode &shared = clsRadioRevenueCode::shared();
    return Probe{[&shared](const QString &text) { return shared.Validate(text); }, [&shared] { return shared.RevenueID; }};
}

// Builds an expected call with its arguments in order: the leading ones, the mode, then the text.
// Leading "XR", mode "1" and text "R" give "XR", "1", "R"; with nothing leading the mode comes
// first.
db::ProcedureCall callOf(const QString &procedure, const std::vector<QVariant> &leading, const QString &mode,
                         const QString &text)
{
    std::vector<QVariant> arguments = leading;
    arguments.push_back(mode);
    arguments.push_back(text);
    return {procedure, arguments};
}

void expectCalls(const std::vector<db::ProcedureCall> &actual, const std::vector<db::ProcedureCall> &expected)
{
    // The sizes must agree before the loop indexes into both lists; on a mismatch the function
    // returns here.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].arguments, expected[i].arguments);
    }
}

// Each operation in the four outcomes, in this order on one object: one match (no window, no
// message); several, then a choice of the second row (the call after the choice in its mode);
// several, then Cancel (false, the chosen row kept, no message); none ("Item does not exists.",
// false, the chosen row kept).
TEST_F(DbLookup, EveryOperationFollowsTheLookUpSequence)
{
    struct Operation
    {
        const char *name;
        std::function<Probe()> make;
        const char *procedure;
        // Arguments that come before the mode; only the revenue code look-up has one.
        std::vector<QVariant> leading;
        // The modes of the calls in the order they are made: exact for the typed text, count for
        // the number of matches, list for the pick window, afterChoice for reading the chosen
        // code. The caption is the title inside the list.
        const char *exact, *count, *list, *caption, *afterChoice;
        // solo is both the text typed and the code expected back, several is a text with two
        // matches, and chosen is the code in the second row of the list.
        const char *solo, *several, *chosen;
    };
    const Operation operations[] = {
        {"clsRadiologist.Validate", probe(&clsRadiologist::Validate), "radiology.spRadio_SearchRadiologists", {},
         "1", "2", "0", "Doctors", "1", "D1", "TW", "D3"},
        // A chosen resident is read through the list mode.
        {"clsRadiologist.ValidateResident", probe(&clsRadiologist::ValidateResident),
         "radiology.spRadio_SearchRadiologists", {}, "4", "6", "5", "Resident Doctors", "5", "D1", "TW", "D3"},
        {"clsRadiologist.ValidateCardio", probe(&clsRadiologist::ValidateCardio), "radiology.spRadio_SearchRadiologists",
         {}, "8", "9", "7", "Doctors", "8", "D1", "TW", "D3"},
        {"clsRadiologist.ValidateVascular", probe(&clsRadiologist::ValidateVascular),
         "radiology.spRadio_SearchRadiologists", {}, "11", "12", "10", "Doctors", "11", "D1", "TW", "D3"},
        {"clsResidentDoctors.Validate", probe(&clsResidentDoctors::Validate), "radiology.spRadio_SearchResidentDoctor",
         {}, "1", "2", "0", "Resident Doctors", "1", "D1", "TW", "D3"},
        {"clsSonologist.Validate", probe(&clsSonologist::Validate), "radiology.spRadio_SearchSonologists", {}, "1", "2",
         "0", "Radiologists", "1", "D1", "TW", "D3"},
        {"clsNucmed.Validate", probe(&clsNucmed::Validate), "radiology.spRadio_SearchNucMed", {}, "1", "2", "0",
         "Doctors", "1", "D1", "TW", "D3"},
        // The technologist's employee code is his DoctorID.
        {"clsNucmed.ValidateNucTech", probe(&clsNucmed::ValidateNucTech), "radiology.spRadio_SearchNucMed", {}, "8",
         "7", "9", "Doctors", "8", "E1", "TW", "E3"},
        {"clsInterpretation.Validate", probe(&clsInterpretation::Validate), "radiology.spRadio_SearchRadiologists", {},
         "1", "2", "0", "Radiologists", "1", "D1", "TW", "D3"},
        // The list is in name order: RADIOGRAPHIC MARKERS (RX), then RADIOLOGY SUPPLIES (RS).
        {"clsRadioRevenueCode.Validate", revenueProbe, "radiology.spRadio_SearchRevenueCodes", {"XR"}, "1", "2", "0",
         "Revenue Codes", "1", "XR", "R", "RS"},
    };
    for (const Operation &op : operations) {
        SCOPED_TRACE(op.name);
        const Probe object = op.make();

        db().clearCalls();
        EXPECT_TRUE(object.validate(op.solo));
        EXPECT_EQ(object.code(), op.solo);
        // A single match is settled by the exact call; neither the count nor the list may be asked
        // for.
        expectCalls(db().calls(), {callOf(op.procedure, op.leading, op.exact, op.solo)});

        db().clearCalls();
        frame().windows.onShow<frmSearch>([&](frmSearch &list) {
            EXPECT_EQ(list.windowTitle(), "Search List");
            EXPECT_EQ(list.lblSTitle->text(), op.caption);
            EXPECT_EQ(list.Criteria, op.several);
            // The window holds a description of its query with a placeholder where the text goes.
            // The third recorded call below shows the placeholder filled with the typed text.
            std::vector<lookups::ListQuery::Argument> query(op.leading.begin(), op.leading.end());
            query.push_back(QVariant(op.list));
            query.push_back(lookups::ListQuery::place(lookups::ListQuery::Criteria));
            EXPECT_EQ(list.Query, lookups::ListQuery(op.procedure, query));
            EXPECT_EQ(list.lblTotal->text(), "2");
            // Row 0 is the heading, so row 2 is the second match: TWINE (D3) after TWIN (D2).
            list.grdDispWindow->setRow(2);
            list.cmdSelect_Click();
        });
        EXPECT_TRUE(object.validate(op.several));
        frame().windows.verify();
        EXPECT_EQ(object.code(), op.chosen);
        // For the radiologists this is "1" TW, "2" TW, "0" TW, "1" D3: the last call carries the
        // chosen code, no longer the typed text.
        expectCalls(db().calls(), {callOf(op.procedure, op.leading, op.exact, op.several),
                                   callOf(op.procedure, op.leading, op.count, op.several),
                                   callOf(op.procedure, op.leading, op.list, op.several),
                                   callOf(op.procedure, op.leading, op.afterChoice, op.chosen)});

        // No message is queued for Cancel, and the code from the previous choice must survive both
        // this and the search that finds nothing.
        frame().windows.onShow<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
        EXPECT_FALSE(object.validate(op.several));
        frame().windows.verify();
        EXPECT_EQ(object.code(), op.chosen);

        frame().messages.expect("Item does not exists.");
        EXPECT_FALSE(object.validate("ZZ"));
        frame().messages.verify();
        EXPECT_EQ(frame().messages.shown().back().icon(), ui::Exclamation);
        EXPECT_EQ(frame().messages.shown().back().title, ui::ProgramTitle);
        EXPECT_EQ(object.code(), op.chosen);
    }
    // One message per operation, from the search for "ZZ": a single match, a choice and a Cancel
    // stay silent.
    EXPECT_EQ(frame().messages.shown().size(), std::size(operations));
}

TEST_F(DbLookup, TheFourFieldsHoldTheRowFoundAndANullIsEmpty)
{
    clsRadiologist doctor;
    // Filled in beforehand to show that a row without a middle name overwrites the old value and
    // does not leave it standing.
    doctor.MiddleName = QStringLiteral("earlier");
    ASSERT_TRUE(doctor.Validate("TWINE"));
    EXPECT_EQ(doctor.DoctorID, "D3");
    EXPECT_EQ(doctor.LastName, "TWINE");
    EXPECT_EQ(doctor.FirstName, "CARL");
    EXPECT_EQ(doctor.MiddleName, "");
}

// The row chosen in the list may be gone by the time it is read again.
TEST_F(DbLookup, AChoiceThatNoLongerFindsItsRowIsNotFound)
{
    clsRadiologist doctor;
    // Gives the object a code to hold, so the end of the test can tell a kept D1 from a half-taken
    // D3.
    ASSERT_TRUE(doctor.Validate("SOLO"));
    frame().windows.onShow<frmSearch>([this](frmSearch &list) {
        // Deleted while the list is open: the row can still be chosen on the screen, but the call
        // that reads D3 again finds nothing.
        putInPlace(db(), "DELETE FROM build_file.tbCoDoctor WHERE DoctorID = 'D3'");
        list.grdDispWindow->setRow(2);
        list.cmdSelect_Click();
    });
    frame().messages.expect("Item does not exists.");
    EXPECT_FALSE(doctor.Validate("TW"));
    EXPECT_EQ(doctor.DoctorID, "D1");
}

// A close by the title bar after an earlier choice is no choice.
TEST_F(DbLookup, ClosingTheListAfterAnEarlierChoiceIsNoChoice)
{
    clsSonologist sonologist;
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        list.grdDispWindow->setRow(1);
        list.cmdSelect_Click();
    });
    ASSERT_TRUE(sonologist.Validate("TW"));
    frame().windows.onShow<frmSearch>([](frmSearch &list) {
        // The choice made in the first showing must be cleared by the time the list shows again;
        // otherwise closing it would count as choosing the old row.
        EXPECT_FALSE(list.Valid);
        list.close();
    });
    EXPECT_FALSE(sonologist.Validate("TW"));
    EXPECT_EQ(sonologist.DoctorID, "D2");
}

TEST_F(DbLookup, TheInterpretationFieldsStayEmpty)
{
    clsInterpretation interpretation;
    // Set before the validation, yet the section reads back empty afterwards like the other
    // interpretation fields, while the doctor's name is filled in.
    interpretation.setSectionID(QStringLiteral("S1"));
    interpretation.RevenueID = QStringLiteral("XR");
    ASSERT_TRUE(interpretation.Validate("D1"));
    EXPECT_EQ(interpretation.LastName, "SOLO");
    for (const QString &field : {interpretation.SectionID(), interpretation.Code(), interpretation.Description(),
                                 interpretation.ExamCode(), interpretation.Normal(), interpretation.SectionName()})
        EXPECT_EQ(field, "");
}

// Any typed text is only text: it reaches the procedure as typed and finds nothing.
TEST_F(DbLookup, ATextWithApostrophesAndPercentSignsIsOnlyText)
{
    clsRadiologist doctor;
    for (const char *text : {"O'NEIL", "%", "##", "TW'%"}) {
        SCOPED_TRACE(text);
        db().clearCalls();
        frame().messages.expect("Item does not exists.");
        EXPECT_FALSE(doctor.ValidateCardio(text));
        // The exact call and the count; with no match counted, the sequence ends before the list.
        ASSERT_EQ(db().calls().size(), 2u);
        // The typed text is the last argument of a call, so this compares it unescaped and without
        // wildcards added.
        EXPECT_EQ(db().calls()[0].arguments.back(), QString::fromUtf8(text));
    }
}

} // namespace
