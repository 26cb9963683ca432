#pragma once
#include "platform/components/clsFindora.h"
#include "platform/ui/Windows.h"

#include <QDialog>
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

// The searcher's own pick list of out-patient registrations. Criteria is written before it is
// shown and searched when it loads; Chosen is the row of Registrations picked with Select or a
// double click, or -1 when the list was closed without a choice.
class OutpatientPickList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit OutpatientPickList(QWidget *parent = nullptr);

    components::ConnectionSource Connection;
    QString Criteria;
    std::vector<OutpatientRecord> Registrations;
    int Chosen = -1;

    void Form_Load() override;

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QTableWidget *grdList = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdSearch_Click();
    void cmdSelect_Click();

private:
    void buildUi();
    void connectSignals();
};

} // namespace Findora
