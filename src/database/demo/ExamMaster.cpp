#include "database/demo/ExamMaster.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

namespace demo {

namespace {

QVariant money(double pesos)
{
    return QVariant::fromValue(Money::fromDouble(pesos));
}

} // namespace

void examMaster(db::Connection &c)
{
    insertRow(c, "radiology.tbRadioBuildMachines", {{"MachineID", "M01"}, {"MachineName", "DIGITAL RADIOGRAPHY ROOM 1"}});
    insertRow(c, "radiology.tbRadioBuildMachines", {{"MachineID", "M02"}, {"MachineName", "CT SCANNER 64-SLICE"}});

    // X-ray takes its supplies from the supply room's code alone; CT from two codes, so it picks.
    c.execute("UPDATE build_file.tbCoRevenueCode SET XRActive = 'Y' WHERE RevenueID = 'SP'");
    c.execute("UPDATE build_file.tbCoRevenueCode SET CTActive = 'Y' WHERE RevenueID IN ('C2', 'CF')");

    // Thyroid ultrasound is charged per lobe, two at most.
    c.execute("UPDATE build_file.tbCoUltraExam SET OpenQuantity = '1', MaxQty = 2 WHERE UltraExamID = 'US003'");

    // A chest view no longer done, kept with its result form and priced like the others.
    Row listing{{"RevenueID", "XR"}, {"ItemID", "XR006"}, {"Description", "CHEST APICOLORDOTIC VIEW"},
                {"SectionID", "CHE"}, {"Status", "I"}, {"Classification", "A"}, {"FixRate", "N"}, {"OpenQuantity", "0"},
                {"FORMTYPE", "XRCHEST"}, {"isFreeItem", "0"}, {"ChargeCount", 0}, {"isEmailCharge", "0"},
                {"ReportGroup", "RG01"}};
    Row master{{"XrayExamID", "XR006"}, {"XrayExam", "CHEST APICOLORDOTIC VIEW"}, {"Classification", "A"},
               {"Unrestricted", "0"}, {"FixRate", "N"}, {"OpenQuantity", "0"}, {"MaxQty", 1}, {"isSupply", "0"},
               {"ICURate", money(720)}, {"HMOICURate", money(660)}};
    // Amounts rise by ten pesos a letter; the price list's and the master's families end where
    // their tables do.
    const auto letters = [](Row &row, const char *family, double base, char last) {
        for (char letter = 'A'; letter <= last; ++letter)
            row.emplace_back(QLatin1String(family) + QLatin1Char(letter), money(base + 10 * (letter - 'A')));
    };
    letters(listing, "Rate", 550, 'O');
    letters(listing, "HMORate", 500, 'O');
    letters(listing, "ReaderFee", 110, 'N');
    letters(listing, "HMOReaderFee", 100, 'N');
    letters(listing, "ProfFee", 140, 'N');
    letters(master, "Rate", 550, 'O');
    letters(master, "HMORate", 500, 'N');
    insertRow(c, "radiology.tbBillExamListing", listing);
    insertRow(c, "build_file.tbCoXrayExam", master);
}

} // namespace demo
