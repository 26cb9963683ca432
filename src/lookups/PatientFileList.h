#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QLabel;
class QPushButton;
class QVBoxLayout;
namespace db { class Recordset; }

namespace lookups {

// What the two pick lists of one patient's exams share: the caller writes HospNum and
// PatientName, shows the list modally and reads Valid and, when true, ResultCode (column 1 of
// the chosen line, as shown). Every opening clears both, so a close by the title bar reads as no
// choice; Select, a double click and Enter in the grid choose only while the list has lines.
class PatientFileList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    QString HospNum;
    QString PatientName;
    bool Valid = false;
    QString ResultCode;

    void Form_Load() override;
    void cmdSelect_Click();

    QLabel *lblName = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    PatientFileList(const QString &caption, const QString &listCaption, QWidget *parent);

    // The band above the list, for a list with a title band.
    QVBoxLayout *top() const { return m_top; }
    virtual void applyColorScheme() = 0;
    virtual db::Recordset lines() = 0;
    // The column widths in twips, from column 0.
    virtual std::vector<int> columnWidths() const = 0;
    // After the lines are bound and Select is set.
    virtual void afterLoad() {}

private:
    QVBoxLayout *m_top = nullptr;
};

} // namespace lookups
