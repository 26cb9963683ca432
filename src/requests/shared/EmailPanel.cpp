/*
 * Runs the e-mail frame of a request window: lays out its boxes, opens and closes it, tests the
 * addresses and looks up whether an earlier slip already carries the e-mail fee. The variant's
 * switches decide what the handlers do, so one class serves windows that differ. The panel works
 * through plain pointers to the window's widgets and keeps no entered text of its own. The
 * pointers have to be filled, as buildControls does for the frame's contents, before the panel is
 * constructed, since the constructor copies them.
 */
#include "requests/shared/EmailPanel.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const EmailPanelVariant &EmailPanelVariant::inPatient()
{
    static const EmailPanelVariant v{};
    return v;
}

const EmailPanelVariant &EmailPanelVariant::outPatient()
{
    static const EmailPanelVariant v{.refocusInvalid = true, .buttonsAct = true, .testsChargeSlip = true};
    return v;
}

const EmailPanelVariant &EmailPanelVariant::assessment()
{
    static const EmailPanelVariant v{.buttonsAct = true, .testsChargeSlip = true, .detailsOnlyOpens = true};
    return v;
}

namespace requestEmail {

// The left join keeps a request line whose item has no listing, so an empty result means that no
// line matched, while 0 means lines were found and none carries the fee. For "5021A" the suffix
// looked up is "A"; three lines of which two read "1" give 2.
std::optional<int> feesCharged(db::Connection &connection, const QString &number)
{
    // The request lines carry no slip number of their own: only the reference number matches.
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT b.isEmailCharge FROM radiology.tbRadiologyRequests a "
                       "LEFT JOIN radiology.tbBillExamListing b ON a.RevenueID = b.RevenueID AND a.ItemID = b.ItemID "
                       "WHERE a.RefNum = :number AND a.RevenueID IN (SELECT r.RevenueID FROM radiology.tbRadiologyRevenues r "
                       "WHERE r.RefNumSuffix = :suffix) ORDER BY a.RequestNum"),
        {{":number", number}, {":suffix", number.right(1)}});
    if (rs.empty())
        return std::nullopt;
    int charged = 0;
    for (int i = 0; i < rs.count(); ++i)
        if (rs.text(i, "isEmailCharge") == QLatin1String("1"))
            ++charged;
    return charged;
}

} // namespace requestEmail

// Leaves cmdEmailDetails and fraEmail in the controls as they were: the window sets those itself.
// The frame is the parent of the widgets made here and deletes them with itself.
void EmailPanel::buildControls(QGroupBox *fraEmail, Controls &c)
{
    auto *grid = new QGridLayout(fraEmail);
    const char *captions[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    for (int i = 0; i < 3; ++i) {
        c.txtEmailAdd[size_t(i)] = new QLineEdit(fraEmail);
        grid->addWidget(new QLabel(QLatin1String(captions[i]), fraEmail), i, 0);
        grid->addWidget(c.txtEmailAdd[size_t(i)], i, 1);
    }
    c.txtCPNum = new QLineEdit(fraEmail);
    grid->addWidget(new QLabel(QStringLiteral("Mobile Number :"), fraEmail), 3, 0);
    grid->addWidget(c.txtCPNum, 3, 1);
    c.txtEmailChargeSlip = new QLineEdit(fraEmail);
    grid->addWidget(new QLabel(QStringLiteral("Use ChargeSlip"), fraEmail), 4, 0);
    grid->addWidget(c.txtEmailChargeSlip, 4, 1);
    c.cmdOkEmailAdds = new QPushButton(QStringLiteral("OK"), fraEmail);
    c.cmdCancelOK = new QPushButton(QStringLiteral("Cancel"), fraEmail);
    // In a dialog a push button is auto-default unless told otherwise, and Enter in an address box
    // could then press one of these.
    for (QPushButton *button : {c.cmdOkEmailAdds, c.cmdCancelOK})
        button->setAutoDefault(false);
    grid->addWidget(c.cmdOkEmailAdds, 5, 0);
    grid->addWidget(c.cmdCancelOK, 5, 1);
}

EmailPanel::EmailPanel(const EmailPanelVariant &variant, const Controls &controls)
    : m_variant(variant), m_c(controls)
{
}

void EmailPanel::cmdEmailDetails_Click()
{
    // isHidden tells the frame's own state; isVisible would also be false while the window around
    // it is not shown.
    if (!m_c.fraEmail->isHidden()) {
        if (!m_variant.detailsOnlyOpens)
            m_c.fraEmail->hide();
        return;
    }
    m_c.fraEmail->show();
    m_c.txtEmailAdd[0]->setFocus();
}

bool EmailPanel::txtEmailAdd_KeyPress(int index, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return false;
    QLineEdit *box = m_c.txtEmailAdd[size_t(index)];
    if (clsFunction::ValidEmail(box->text()))
        return false;
    ui::msgBox(QStringLiteral("Invalid Email address"));
    box->clear();
    if (m_variant.refocusInvalid) {
        box->setFocus();
        return true;
    }
    // Enter is taken, while Tab is passed on so that the focus can still move to the next box.
    return key != Qt::Key_Tab;
}

void EmailPanel::cmdOkEmailAdds_Click()
{
    if (!m_variant.buttonsAct)
        return;
    // A refused address does not end the loop, so one click tests all three boxes.
    for (QLineEdit *box : m_c.txtEmailAdd) {
        if (box->text().isEmpty() || clsFunction::ValidEmail(box->text()))
            continue;
        ui::msgBox(QStringLiteral("Invalid Email Address"));
        box->clear();
        box->setFocus();
    }
    m_c.fraEmail->hide();
}

void EmailPanel::cmdCancelOK_Click()
{
    if (!m_variant.buttonsAct)
        return;
    m_c.fraEmail->hide();
    m_c.txtEmailAdd[1]->clear();
    m_c.txtEmailAdd[2]->clear();
}

void EmailPanel::txtEmailChargeSlip_Validate()
{
    if (!m_variant.testsChargeSlip)
        return;
    const QString number = m_c.txtEmailChargeSlip->text().trimmed();
    if (number.isEmpty())
        return;
    const ui::Hourglass busy;
    const QString title = QString::fromLatin1(errors::ErrorTitle);
    const std::optional<int> charged = requestEmail::feesCharged(core::db(), number);
    // No value and 0 part ways here: an unmatched number is emptied and the cursor stays on its
    // box, while 0 skips the message loop, keeps the number and moves on to the first address.
    if (!charged) {
        ui::msgBox(QStringLiteral("Chargeslip not found!"), ui::Ok | ui::Information, title);
        m_c.txtEmailChargeSlip->clear();
        m_c.txtEmailChargeSlip->setFocus();
        return;
    }
    for (int i = 0; i < *charged; ++i) {
        ui::msgBox(QStringLiteral("Request has already charged with e-mail service fee."), ui::Ok | ui::Critical, title);
        m_c.txtEmailChargeSlip->clear();
    }
    m_c.txtEmailAdd[0]->setFocus();
}
