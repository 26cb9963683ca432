/*
 * Fills radiology.tbRisSettings with the demo's 53 numbered settings. The rows live in one
 * constant table, and a single loop turns each into an INSERT with bound parameters on the
 * caller's connection. Nothing is deleted or looked up first, so the code counts on a table that
 * does not hold these numbers yet.
 */
#include "database/demo/FeatureSettings.h"

#include "platform/db/Connection.h"

namespace demo {

namespace {

struct Setting
{
    // The number tells settings apart; the name cannot, as "Reserved" stands on several rows.
    int id;
    const char *name;
    // Text whatever the setting means: a switch is "0" or "1", while 52 holds "999" and 53
    // "1000000.00".
    const char *value;
};

// The numbers run from 1 to 53 without a gap. Reserved rows hold the unused places, so the
// settings after them keep their numbers.
const Setting Settings[] = {
    {1, "Reserved", "0"},
    {2, "E-mail results", "0"},
    {3, "Film file numbers", "1"},
    {4, "E-mail request details", "0"},
    {5, "Reserved", "0"},
    {6, "Manual posting", "1"},
    {7, "PEME patients", "0"},
    {8, "Reserved", "0"},
    {9, "Draft history", "1"},
    {10, "Extra charge value", "0"},
    {11, "Check revenue codes", "1"},
    {12, "Require request reason", "0"},
    {13, "Request status print value", "0"},
    {14, "Charge slip per revenue", "0"},
    {15, "Reserved", "0"},
    {16, "Reserved", "0"},
    {17, "E-mail footer", "Saint Demo General Hospital, Department of Radiology"},
    {18, "E-mail sender", "radiology@demo-hospital.example"},
    {19, "Reserved", "0"},
    {20, "Require exam date", "0"},
    {21, "E-mail only with e-mail charge", "0"},
    {22, "Ongoing results", "1"},
    {23, "Patient photo on request forms", "0"},
    {24, "Room class by station", "0"},
    {25, "Image status", "0"},
    {26, "Film panel", "1"},
    {27, "Block personal accounts", "0"},
    {28, "Supplies at selling price", "0"},
    {29, "Physician signature", "1"},
    {30, "Technologist signature", "0"},
    {31, "Package requests", "0"},
    {32, "Prepaid requests", "1"},
    {33, "Reserved", "0"},
    {34, "Current registration", "0"},
    {35, "Send for payment", "1"},
    {36, "Result entry component", "0"},
    {37, "Verify rights", "1"},
    {38, "Result print mode", "0"},
    {39, "Professional fee menus", "1"},
    {40, "Edit referring physician", "1"},
    {41, "Cath lab consignment", "0"},
    {42, "Inventory menu", "0"},
    {43, "Spell check", "1"},
    {44, "Insert table", "1"},
    {45, "Insert image", "1"},
    {46, "Ongoing exam status", "0"},
    {47, "MSS classification", "0"},
    {48, "Radiologist is the user", "1"},
    {49, "Exam clearance check", "0"},
    {50, "Nurse request amount", "0"},
    {51, "In-patient validation", "0"},
    {52, "Largest quantity", "999"},
    {53, "Largest price or fee", "1000000.00"},
};

} // namespace

void featureSettings(db::Connection &c)
{
    for (const Setting &s : Settings)
        c.execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES (:id, :name, :value)",
                  {{":id", s.id}, {":name", s.name}, {":value", s.value}});
}

} // namespace demo
