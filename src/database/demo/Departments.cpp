#include "database/demo/Departments.h"

#include "platform/db/Connection.h"

namespace demo {

namespace {

struct Section
{
    int gtype;
    const char *revenue;
    const char *description;
    const char *form;
    const char *sectionName;
    const char *suffix;
    const char *requestTable;
    const char *resultTable;
    const char *historyTable;
};

const Section Sections[] = {
    {1, "XR", "X-Ray", "XRAY", "X-RAY", "X", "tbXRRequest", "tbXRResult", "tbXrResultHistory"},
    {2, "CT", "CT Scan", "CTSCAN", "CT SCAN", "S", "tbCTRequest", "tbCTResult", "tbCTResultHistory"},
    {3, "US", "Ultrasound", "ULTRA", "ULTRASOUND", "U", "tbULRequest", "tbULResult", "tbUltraResultHistory"},
    {4, "RI", "Magnetic Resonance Imaging", "MRI", "MRI", "N", "tbMRIRequest", "tbMRIResult", "tbMRIResultHistory"},
    {5, "MM", "Mammography", "MAMMO", "MAMMOGRAPHY", "M", "tbMammoMaster", "tbMammoResult", "tbMAMMOResultHistory"},
    {6, "WH", "OB Ultrasound", "OBULTRA", "OB ULTRASOUND", "W", "tbOBULRequest", "tbOBULResult", "tbOBResultHistory"},
    {7, "NU", "Nuclear Medicine", "NUCLEAR", "NUCLEAR MEDICINE", "K", "tbNucMaster", "tbNucLogBook", "tbNucResultHistory"},
    // Departments without tables of their own, filed in the shared request and result tables.
    {8, "P4", "PET-CT Scan", "PETCT", "PETCTSCAN", "P", "tbRequestMaster", "tbResultMaster", "tbRadioResultHistory"},
    {9, "R1", "Radiation Oncology", "RADONCO", "RADONCO", "O", "tbRequestMaster", "tbResultMaster", "tbRadioResultHistory"},
    {10, "C1", "Cardiac Catheterization", "CATHLAB", "CATHETERIZATION LAB", "L", "tbRequestMaster", "tbResultMaster",
     "tbRadioResultHistory"},
};

struct Employee
{
    const char *code;
    const char *lastName;
    const char *firstName;
    const char *middleName;
    const char *initial;
    const char *department;
    // The demo password's hash (argon2id at the program's cost), made once: the passwords are
    // in the README, and hashing them at every new demo database would slow its creation.
    const char *passwordHash;
    const char *position;
};

const Employee Employees[] = {
    {"1001", "Reyes", "Amelia", "Cruz", "ACR", "IMG",  // administrator, password admin123
     "$argon2id$v=19$m=65536,t=2,p=1$lAWq/Au188OagG9X6arvWw$BmBn80hc1xeFIcKL3IqWpXi6xVzUIkNiZNRcjcUXO1M", "Department head"},
    {"1002", "Santos", "Jose", "Miguel", "JMS", "IMG",  // clerk, password clerk123
     "$argon2id$v=19$m=65536,t=2,p=1$ggftggpBbdtG+Q+1HB46zQ$cCRYFHs0eA31IvULTvYg4tmNDErY0kLy9p36yvKQCEs", "Clerk"},
    {"1003", "Dela Cruz", "Maria", "Lourdes", "MLD", "IMG",  // radiologist, password radio123
     "$argon2id$v=19$m=65536,t=2,p=1$Gwf/5oPdEMWH4eUi8P4eJQ$nPl+EKB80GiKVD8vdE0+XVPFmoe8KVr97sTz7dSq55Y", "Radiologist"},
    {"1004", "Aquino", "Ramon", "Bautista", "RBA", "IMG",  // charge clerk, password cashier123
     "$argon2id$v=19$m=65536,t=2,p=1$/o7BvcYuSNczwqdTHj6slQ$cKvTqNPV1PuTwjJQeVkGHoZcyJ53pRDtgVUl9Wf2nhI", "Charge clerk"},
    {"2001", "Garcia", "Paolo", "", "PG", "NUR",  // ward nurse of another department, password nurse123
     "$argon2id$v=19$m=65536,t=2,p=1$6GYoOCKuXeP96SCqo/QDYg$VPksnC0eNa7o1Yx5QqfyHTBbnWPWAtcyNAZsWCB77jM", "Ward nurse"},
};

// Right letters of the imaging department's log-in: "A" administrator, "S" supervisor.
const struct { const char *employee; const char *right; } Rights[] = {
    {"1001", "A"}, {"1001", "S"}, {"1002", "S"},
};

} // namespace

void departments(db::Connection &c)
{
    for (const Section &s : Sections) {
        c.execute("INSERT INTO radiology.tbRadiologyRevenues (Gtype, RevenueID, Description, Form, SectionName, "
                  "RefNumSuffix, Active, DeptNum, RequestTableName, resultTableName, HistoryTableName, ChargeSlipNum, "
                  "Common, LocationID) VALUES (:gtype, :revenue, :description, :form, :section, :suffix, '1', 'IMG', "
                  ":request, :result, :history, 1, '0', NULL)",
                  {{":gtype", s.gtype}, {":revenue", s.revenue}, {":description", s.description}, {":form", s.form},
                   {":section", s.sectionName}, {":suffix", s.suffix}, {":request", s.requestTable},
                   {":result", s.resultTable}, {":history", s.historyTable}});
        // An imaging department draws on no stock room: its lines are exams, never supplies, and
        // take the surcharges of the department's settings.
        c.execute("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID, RecordStatus, DepartmentCode, "
                  "risactive, WithItems, AccountCode, GroupCode, SearchInventory, CashCommunication, InvCode) "
                  "VALUES (:revenue, :name, NULL, 'A', :revenue, '1', '0', :account, 'RAD', '0', '1', NULL)",
                  {{":revenue", s.revenue}, {":name", QString::fromLatin1(s.description).toUpper()},
                   {":account", QStringLiteral("4010-") + QLatin1String(s.revenue)}});
    }
    // The department's supplies are charged under a revenue code of their own, which belongs to X-ray
    // and draws on the ward supply room (21); contrast media come from the ward pharmacy (20).
    c.execute("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID, RecordStatus, DepartmentCode, "
              "risactive, WithItems, AccountCode, GroupCode, SearchInventory, CashCommunication, InvCode) "
              "VALUES ('SP', 'RADIOLOGY SUPPLIES', '21', 'A', 'XR', '1', '1', '4090-SP', 'SUP', '1', '0', 'SUP-RAD'), "
              "('C2', 'CONTRAST MEDIA', '20', 'A', 'XR', '1', '1', '4090-C2', 'SUP', '1', '0', 'SUP-CON')");
    // Ultrasound charges what it takes from the same supply room under a code of its own.
    c.execute("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID, RecordStatus, DepartmentCode, "
              "risactive, WithItems, AccountCode, GroupCode, SearchInventory, CashCommunication, InvCode) "
              "VALUES ('SU', 'ULTRASOUND SUPPLIES', '21', 'A', 'US', '1', '1', '4090-SU', 'SUP', '1', '0', 'SUP-RAD')");
    // Doctors' fees are charged as lines of their own under these codes, found from X-ray.
    c.execute("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID, RecordStatus, DepartmentCode, "
              "risactive, WithItems, AccountCode, GroupCode, SearchInventory, CashCommunication, InvCode) "
              "VALUES ('RD', 'RADIOLOGIST''S FEE', NULL, 'A', 'XR', '1', '0', '4095-RD', 'PF', '0', '0', NULL), "
              "('MD', 'DOCTOR''S FEE', NULL, 'A', 'XR', '1', '0', '4095-MD', 'PF', '0', '0', NULL), "
              "('SN', 'SONOLOGIST''S FEE', NULL, 'A', 'XR', '1', '0', '4095-SN', 'PF', '0', '0', NULL), "
              "('RS', 'RESIDENT''S FEE', NULL, 'A', 'XR', '1', '0', '4095-RS', 'PF', '0', '0', NULL)");

    for (const Employee &e : Employees)
        c.execute("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, "
                  "OriginalDepartment, PasswordHash, Position) VALUES (:code, :last, :first, :middle, :initial, :department, "
                  ":hash, :position)",
                  {{":code", e.code}, {":last", e.lastName}, {":first", e.firstName}, {":middle", e.middleName},
                   {":initial", e.initial}, {":department", e.department}, {":hash", e.passwordHash},
                   {":position", e.position}});
    // Nuclear-medicine technologists, whom result entry looks up; they do not log in.
    c.execute("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, "
              "OriginalDepartment, NucMedTech, Position) VALUES "
              "('3001', 'Lopez', 'Carmela', 'Diaz', 'CDL', 'IMG', 'Y', 'Nuclear Medicine Technologist'), "
              "('3002', 'Lorenzo', 'Benjamin', '', 'BL', 'IMG', 'Y', 'Nuclear Medicine Technologist')");
    for (const auto &r : Rights)
        c.execute("INSERT INTO password.tbPasswordRights (EmployeeID, DeptCode, RightCode) VALUES (:employee, 'IMG', :right)",
                  {{":employee", r.employee}, {":right", r.right}});

    // The radiologist logs in as a doctor: her doctor record names her employee code.
    c.execute("INSERT INTO build_file.tbCoDoctor (DoctorID, Lastname, Firstname, Middlename, Title, Position, UserID, "
              "Radiologist, Resident) VALUES ('D0007', 'DELA CRUZ', 'MARIA', 'LOURDES', 'M.D.', 'Radiologist', '1003', "
              "'Y', 'N')");
}

} // namespace demo
