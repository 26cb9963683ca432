#pragma once
#include <QString>
#include <array>
#include <optional>

class QGroupBox;
class QWidget;
class QLineEdit;
class QPushButton;
namespace db { class Connection; }

// How one request window's e-mail panel behaves where the windows differ.
struct EmailPanelVariant
{
    bool refocusInvalid = false;      // an address refused on Enter or Tab keeps the focus
    bool buttonsAct = false;          // "OK" tests every address and "Cancel" empties the alternates
    bool testsChargeSlip = false;     // "Use ChargeSlip" is tested on leaving it
    bool detailsOnlyOpens = false;    // "E-Mail Details" opens the panel but does not close it

    static const EmailPanelVariant &inPatient();
    static const EmailPanelVariant &outPatient();
    static const EmailPanelVariant &assessment();
};

namespace requestEmail {

// The request lines a charge-slip or reference number names, and how many of them carry the
// e-mail service fee; none when no line has the number. A line is matched by its reference number
// within the department whose reference-number suffix ends the number.
std::optional<int> feesCharged(db::Connection &connection, const QString &number);

} // namespace requestEmail

// The e-mail panel of a request window: the patient's address and two alternates, a mobile
// number and, in the out-patient window, an earlier charge slip that carries the e-mail fee.
class EmailPanel
{
public:
    struct Controls
    {
        QPushButton *cmdEmailDetails = nullptr;
        QWidget *fraEmail = nullptr; // the panel, shown and hidden
        std::array<QLineEdit *, 3> txtEmailAdd{};
        QLineEdit *txtCPNum = nullptr;
        QLineEdit *txtEmailChargeSlip = nullptr;
        QPushButton *cmdOkEmailAdds = nullptr;
        QPushButton *cmdCancelOK = nullptr;
    };
    // The boxes and buttons inside the window's frame, with their captions.
    static void buildControls(QGroupBox *fraEmail, Controls &controls);

    EmailPanel(const EmailPanelVariant &variant, const Controls &controls);

    void cmdEmailDetails_Click();
    // Enter or Tab in address box `index`; true when the panel took the key.
    bool txtEmailAdd_KeyPress(int index, int key);
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void txtEmailChargeSlip_Validate();

private:
    const EmailPanelVariant &m_variant;
    Controls m_c;
};
