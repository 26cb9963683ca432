#pragma once
#include "platform/components/clsFindora.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Findora {

// The out-patient registrations that match a search text: the registration number or the
// hospital number exactly, or the beginning of the last name; every registration, latest first,
// for an empty text. At most MaxRegistrations rows. Dates are "MM/dd/yyyy"; the age is in whole
// years on the server's date; company and CompanyClassID are those of the company the account
// names, empty for a personal account.
inline constexpr int MaxRegistrations = 200;
std::vector<OutpatientRecord> FindOutpatients(db::Connection &connection, const QString &criteria);

// The admissions found the same way (the admission number, the hospital number, the beginning
// of the last name in any case), latest first, closed accounts included; with the room's rate
// class and the attending doctor's name.
std::vector<InpatientRecord> FindInpatients(db::Connection &connection, const QString &criteria);

// The searcher's own pick list of patients. Criteria is written before it is shown and searched
// when it loads; Chosen is the row picked with Select or a double click, or -1 when the list
// was closed without a choice.
class PatientPickList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    components::ConnectionSource Connection;
    QString Criteria;
    int Chosen = -1;

    void Form_Load() override;

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QTableWidget *grdList = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdSearch_Click();
    void cmdSelect_Click();

protected:
    PatientPickList(const QString &title, const QString &searchCaption, const QStringList &headers,
                    QWidget *parent);
    // The records that match the text, kept by the list, as the cells of their rows.
    virtual std::vector<QStringList> search(const QString &text) = 0;

private:
    void buildUi(const QString &title, const QString &searchCaption, const QStringList &headers);
    void connectSignals();
};

class OutpatientPickList final : public PatientPickList
{
public:
    explicit OutpatientPickList(QWidget *parent = nullptr);
    std::vector<OutpatientRecord> Registrations;

private:
    std::vector<QStringList> search(const QString &text) override;
};

class InpatientPickList final : public PatientPickList
{
public:
    explicit InpatientPickList(QWidget *parent = nullptr);
    std::vector<InpatientRecord> Admissions;

private:
    std::vector<QStringList> search(const QString &text) override;
};

// One record found by the text is taken; otherwise, with viewMode, the user picks from the list.
// True when a record was taken.
template <class List, class Record>
bool pickPatient(components::ConnectionSource connection, const QString &criteria, bool viewMode,
                 const std::vector<Record> &found, std::vector<Record> List::*records, Record &taken)
{
    if (!criteria.trimmed().isEmpty() && found.size() == 1) {
        taken = found.front();
        return true;
    }
    if (!viewMode)
        return false;
    auto &list = ui::form<List>();
    list.Connection = connection;
    list.Criteria = criteria;
    ui::showModal(list);
    const std::vector<Record> &shown = list.*records;
    if (list.Chosen < 0 || list.Chosen >= int(shown.size()))
        return false;
    taken = shown[size_t(list.Chosen)];
    return true;
}

} // namespace Findora
