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

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString ageOn(const QDate &born, const QDate &today)
{
    if (!born.isValid())
        return {};
    int years = today.year() - born.year();
    if (today < born.addYears(years))
        --years;
    return QString::number(years);
}

} // namespace

std::vector<OutpatientRecord> FindOutpatients(db::Connection &connection, const QString &criteria)
{
    const QString text = criteria.trimmed();
    db::Params params;
    QString where;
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

OutpatientPickList::OutpatientPickList(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void OutpatientPickList::buildUi()
{
    setWindowTitle(QStringLiteral("Out-Patient Registrations"));
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Registration no., hospital no. or last name:"), this));
    txtSearch = new QLineEdit(this);
    search->addWidget(txtSearch, 1);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    search->addWidget(cmdSearch);
    layout->addLayout(search);

    grdList = new QTableWidget(0, 5, this);
    grdList->setHorizontalHeaderLabels({QStringLiteral("Reg. No."), QStringLiteral("Hosp. No."),
                                        QStringLiteral("Patient"), QStringLiteral("Account"),
                                        QStringLiteral("Bill Closed")});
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

void OutpatientPickList::connectSignals()
{
    ui::connect(cmdSearch, &QPushButton::clicked, this, &OutpatientPickList::cmdSearch_Click);
    ui::connect(txtSearch, &QLineEdit::returnPressed, this, &OutpatientPickList::cmdSearch_Click);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &OutpatientPickList::cmdSelect_Click);
    ui::connect(grdList, &QTableWidget::cellDoubleClicked, this, &OutpatientPickList::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void OutpatientPickList::Form_Load()
{
    Chosen = -1;
    txtSearch->setText(Criteria);
    cmdSearch_Click();
}

void OutpatientPickList::cmdSearch_Click()
{
    Registrations = Connection ? FindOutpatients(*Connection, txtSearch->text()) : std::vector<OutpatientRecord>{};
    grdList->setRowCount(int(Registrations.size()));
    for (int row = 0; row < int(Registrations.size()); ++row) {
        const OutpatientRecord &r = Registrations[size_t(row)];
        const QString name = (r.LastName + QStringLiteral(", ") + r.FirstName + QLatin1Char(' ') + r.MiddleName).trimmed();
        const QString account = r.company.isEmpty() ? r.AccountNum : r.AccountNum + QStringLiteral(" - ") + r.company;
        const QString cells[] = {r.Idnumber, r.HospitalNumber, name, account, r.BillingDate};
        for (int col = 0; col < 5; ++col)
            grdList->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
    if (!Registrations.empty())
        grdList->selectRow(0);
    cmdSelect->setEnabled(!Registrations.empty());
}

void OutpatientPickList::cmdSelect_Click()
{
    const int row = grdList->currentRow();
    if (row < 0 || row >= int(Registrations.size()))
        return;
    Chosen = row;
    accept();
}

} // namespace Findora
