/*
 * Finds out-patient registrations and admissions by number or last name, and shows them in a
 * dialog where one can be picked. Form_Load runs the first search and cmdSearch_Click the later
 * ones; both reach the subclass's search, which stores the records and returns their cells in the
 * same order. That order must be kept: Chosen is a grid row and also the index into Registrations
 * or Admissions that pickPatient uses after the dialog closes, so sorting the grid alone would
 * return the wrong patient.
 */
#include "platform/components/OutpatientListing.h"

#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Findora {

namespace {

// An invalid date becomes empty text, so the caller needs no check of its own.
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString ageOn(const QDate &born, const QDate &today)
{
    if (!born.isValid())
        return {};
    int years = today.year() - born.year();
    // The difference in years counts a birthday still to come, so one is taken off: born
    // 12/10/2000, on 03/01/2024 the difference is 24 and the age 23. In a common year addYears
    // moves 29 February to the 28th, and the age goes up on that day.
    if (today < born.addYears(years))
        --years;
    return QString::number(years);
}

// Builds "Last, First Middle". A blank last name gives empty text whatever the other parts hold,
// and the outer trim drops the space left behind by an empty middle name.
QString personName(const QString &last, const QString &first, const QString &middle)
{
    if (last.trimmed().isEmpty())
        return {};
    return (last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
}

} // namespace

std::vector<OutpatientRecord> FindOutpatients(db::Connection &connection, const QString &criteria)
{
    const QString text = criteria.trimmed();
    db::Params params;
    QString where;
    // For an empty text neither a condition nor parameters are sent, so the query returns the
    // latest registrations up to the limit.
    if (!text.isEmpty()) {
        where = QStringLiteral("WHERE o.IDNum = :text OR o.HospNum = :text OR m.LastName LIKE :prefix ");
        params = {{":text", text}, {":prefix", text + QLatin1Char('%')}};
    }
    // Registrations without a date come last on both backends.
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT o.IDNum, o.HospNum, o.AccountNum, o.BillingDate, m.LastName, m.FirstName, m.MiddleName, "
                       "m.BirthDate, m.Sex, m.CivilStatus, m.HouseStreet, m.Barangay, m.Town, m.Province, "
                       "k.Company, k.CompanyClassID "
                       "FROM patient_data.tbOutPatient o "
                       "LEFT JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum "
                       "LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = o.AccountNum %1"
                       "ORDER BY CASE WHEN o.AdmDate IS NULL THEN 1 ELSE 0 END, o.AdmDate DESC, o.IDNum "
                       "LIMIT %2")
            .arg(where)
            .arg(MaxRegistrations),
        params);

    // Read once for the whole list, so every age is worked out for the same day.
    const QDate today = connection.serverNow().date();
    std::vector<OutpatientRecord> found;
    for (int i = 0; i < rs.count(); ++i) {
        OutpatientRecord r;
        r.Idnumber = rs.text(i, "IDNum");
        r.HospitalNumber = rs.text(i, "HospNum");
        r.AccountNum = rs.text(i, "AccountNum");
        r.BillingDate = dateText(rs.date(i, "BillingDate"));
        r.LastName = rs.text(i, "LastName");
        r.FirstName = rs.text(i, "FirstName");
        r.MiddleName = rs.text(i, "MiddleName");
        r.BirthDate = dateText(rs.date(i, "BirthDate"));
        r.Age = ageOn(rs.date(i, "BirthDate"), today);
        r.Sex = rs.text(i, "Sex");
        r.CivilStatus = rs.text(i, "CivilStatus");
        r.HouseStreet = rs.text(i, "HouseStreet");
        r.Barangay = rs.text(i, "Barangay");
        r.Town = rs.text(i, "Town");
        r.Province = rs.text(i, "Province");
        r.company = rs.text(i, "Company");
        r.CompanyClassID = rs.text(i, "CompanyClassID");
        found.push_back(r);
    }
    return found;
}

std::vector<InpatientRecord> FindInpatients(db::Connection &connection, const QString &criteria)
{
    const QString text = criteria.trimmed();
    db::Params params;
    QString where;
    if (!text.isEmpty()) {
        where = QStringLiteral("WHERE p.IDNum = :text OR p.HospNum = :text OR %1 ")
                    .arg(connection.startsWith(QStringLiteral("m.LastName"), QStringLiteral(":prefix")));
        // The connection supplies both the name condition above and the pattern bound to it; the
        // two belong together, so change them as a pair.
        params = {{":text", text}, {":prefix", db::Connection::prefixPattern(text)}};
    }
    // The LEFT JOINs keep an admission whose master, company, room or doctor row is missing. Each
    // arg call scans the text that the one before it produced, so what the user typed must not go
    // into where, as a %2 in it would be replaced; it is bound through params instead.
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT p.IDNum, p.HospNum, p.AccountNum, p.BillingDate, p.RoomID, p.AdmDate, p.AttendingDR1, "
                       "m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex, m.CivilStatus, m.HouseStreet, "
                       "m.Barangay, m.Town, m.Province, k.Company, r.RoomClassID, d.Lastname AS DrLast, "
                       "d.Firstname AS DrFirst, d.Middlename AS DrMiddle "
                       "FROM patient_data.tbPatient p "
                       "LEFT JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN build_file.tbCoCompany k ON k.CompanyID = p.AccountNum "
                       "LEFT JOIN build_file.tbCoRoom r ON r.RoomID = p.RoomID "
                       "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = p.AttendingDR1 %1"
                       "ORDER BY CASE WHEN p.AdmDate IS NULL THEN 1 ELSE 0 END, p.AdmDate DESC, p.IDNum "
                       "LIMIT %2")
            .arg(where)
            .arg(MaxRegistrations),
        params);

    const QDate today = connection.serverNow().date();
    std::vector<InpatientRecord> found;
    for (int i = 0; i < rs.count(); ++i) {
        InpatientRecord r;
        r.Idnumber = rs.text(i, "IDNum");
        r.HospitalNumber = rs.text(i, "HospNum");
        r.RoomClassID = rs.text(i, "RoomClassID");
        r.RoomID = rs.text(i, "RoomID");
        r.AdmDate = dateText(rs.date(i, "AdmDate"));
        r.AccountNum = rs.text(i, "AccountNum");
        r.company = rs.text(i, "Company");
        r.BillingDate = dateText(rs.date(i, "BillingDate"));
        r.LastName = rs.text(i, "LastName");
        r.FirstName = rs.text(i, "FirstName");
        r.MiddleName = rs.text(i, "MiddleName");
        r.BirthDate = dateText(rs.date(i, "BirthDate"));
        r.Age = ageOn(rs.date(i, "BirthDate"), today);
        r.Sex = rs.text(i, "Sex");
        r.CivilStatus = rs.text(i, "CivilStatus");
        r.HouseStreet = rs.text(i, "HouseStreet");
        r.Barangay = rs.text(i, "Barangay");
        r.Town = rs.text(i, "Town");
        r.Province = rs.text(i, "Province");
        r.AttendingDrID = rs.text(i, "AttendingDR1");
        // The doctor's columns have aliases in the query because they differ from the patient's
        // name columns only in letter case.
        r.AttendingDr = personName(rs.text(i, "DrLast"), rs.text(i, "DrFirst"), rs.text(i, "DrMiddle"));
        found.push_back(r);
    }
    return found;
}

// buildUi makes the widgets that connectSignals connects, so their order matters. No search runs
// here, because search is pure virtual until the subclass is constructed; the first one waits for
// Form_Load.
PatientPickList::PatientPickList(const QString &title, const QString &searchCaption, const QStringList &headers,
                                 QWidget *parent)
    : QDialog(parent)
{
    buildUi(title, searchCaption, headers);
    connectSignals();
}

void PatientPickList::buildUi(const QString &title, const QString &searchCaption, const QStringList &headers)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(searchCaption, this));
    txtSearch = new QLineEdit(this);
    search->addWidget(txtSearch, 1);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    search->addWidget(cmdSearch);
    layout->addLayout(search);

    grdList = new QTableWidget(0, int(headers.size()), this);
    grdList->setHorizontalHeaderLabels(headers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->horizontalHeader()->setStretchLastSection(true);
    grdList->verticalHeader()->hide();
    grdList->setMinimumSize(640, 320);
    layout->addWidget(grdList, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("S&elect"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    cmdSearch->setAutoDefault(false);
    cmdSelect->setDefault(true);
}

void PatientPickList::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &PatientPickList::cmdSearch_Click);
    ui::connect(txtSearch, &QLineEdit::returnPressed, this, &PatientPickList::cmdSearch_Click);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &PatientPickList::cmdSelect_Click);
    ui::connect(grdList, &QTableWidget::cellDoubleClicked, this, &PatientPickList::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Chosen is reset so that a pick from an earlier showing cannot be taken for a new one. The box is
// filled before searching because cmdSearch_Click reads the box, not Criteria.
void PatientPickList::Form_Load()
{
    Chosen = -1;
    txtSearch->setText(Criteria);
    cmdSearch_Click();
}

void PatientPickList::cmdSearch_Click()
{
    // This call also replaces the records the list keeps, so the grid has to be refilled right
    // after it, or its rows would stand for other records.
    const std::vector<QStringList> rows = search(txtSearch->text());
    grdList->setRowCount(int(rows.size()));
    // Cells beyond the header's columns are dropped. setItem gives the item to the table, which
    // deletes the one it replaces.
    for (int row = 0; row < int(rows.size()); ++row)
        for (int col = 0; col < rows[size_t(row)].size() && col < grdList->columnCount(); ++col)
            grdList->setItem(row, col, new QTableWidgetItem(rows[size_t(row)][col]));
    if (!rows.empty())
        grdList->selectRow(0);
    // With no rows there is nothing to take, so Select stays off until a search finds something.
    cmdSelect->setEnabled(!rows.empty());
}

void PatientPickList::cmdSelect_Click()
{
    const int row = grdList->currentRow();
    // currentRow is -1 when no cell is current; the dialog then stays open and Chosen is
    // unchanged.
    if (row < 0 || row >= grdList->rowCount())
        return;
    Chosen = row;
    accept();
}

OutpatientPickList::OutpatientPickList(QWidget *parent)
    : PatientPickList(QStringLiteral("Out-Patient Registrations"),
                      QStringLiteral("Registration no., hospital no. or last name:"),
                      {QStringLiteral("Reg. No."), QStringLiteral("Hosp. No."), QStringLiteral("Patient"),
                       QStringLiteral("Account"), QStringLiteral("Bill Closed")},
                      parent)
{
}

std::vector<QStringList> OutpatientPickList::search(const QString &text)
{
    // Without a connection the kept records are emptied too, so none from an earlier search is
    // left behind an empty grid.
    Registrations = Connection ? FindOutpatients(*Connection, text) : std::vector<OutpatientRecord>{};
    std::vector<QStringList> rows;
    for (const OutpatientRecord &r : Registrations) {
        // An account without a company name shows its number alone; otherwise the cell holds the
        // number, a dash and the company.
        const QString account = r.company.isEmpty() ? r.AccountNum : r.AccountNum + QStringLiteral(" - ") + r.company;
        rows.push_back({r.Idnumber, r.HospitalNumber, personName(r.LastName, r.FirstName, r.MiddleName), account,
                        r.BillingDate});
    }
    return rows;
}

// The headers and the cells pushed in search must agree in number and order; Room, for example, is
// fourth in both.
InpatientPickList::InpatientPickList(QWidget *parent)
    : PatientPickList(QStringLiteral("Admitted Patients"), QStringLiteral("Admission no., hospital no. or last name:"),
                      {QStringLiteral("Adm. No."), QStringLiteral("Hosp. No."), QStringLiteral("Patient"),
                       QStringLiteral("Room"), QStringLiteral("Account"), QStringLiteral("Bill Closed")},
                      parent)
{
}

std::vector<QStringList> InpatientPickList::search(const QString &text)
{
    // Replaces the whole vector, so a reference to an earlier admission does not survive a new
    // search.
    Admissions = Connection ? FindInpatients(*Connection, text) : std::vector<InpatientRecord>{};
    std::vector<QStringList> rows;
    for (const InpatientRecord &r : Admissions) {
        const QString account = r.company.isEmpty() ? r.AccountNum : r.AccountNum + QStringLiteral(" - ") + r.company;
        rows.push_back({r.Idnumber, r.HospitalNumber, personName(r.LastName, r.FirstName, r.MiddleName), r.RoomID,
                        account, r.BillingDate});
    }
    return rows;
}

} // namespace Findora
