#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/TypedNames.h"
#include "results/editor/ResultEditor.h"
#include "results/entry/frmHelp.h"
#include "shell/InterfaceUtilities.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace {

int tw(int twips)
{
    return FlexGrid::twipsToPixels(twips);
}

// The admitting diagnosis shows whole from this length, the surgical history above this one.
constexpr int DiagnosisPanelFrom = 108;
constexpr int SurgicalTipAbove = 110;

} // namespace

// Every box of the window and the editor hand their keys to the window first; the header and
// the entry panel their pointer moves and clicks; the floating panels their drags.
void frmResultEntry::watchChildren()
{
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{txtAdmDiagnosis, txtSurgical, pctEntry, Picture2}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    txtInterpretation->viewport()->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{pctDiagnosis, pctToolTip, picSupplies, pctInterpretations,
                                                       pctDoctors, pctOptions, pctPrevious, picPACSLogIn,
                                                       pctFingerPrint, pctResultVersion, pctPreviousResults,
                                                       frmAdditionalRad, pctReasonEdit, Label44, imgClosePrevious,
                                                       Image12, imgSaveReasonEdit, imgCloseOptions, Label27, Image7, Image1,
                                                       Image11, imgNoteFromPacs})
        w->installEventFilter(this);
    txtReasonEdit->viewport()->installEventFilter(this);
}

bool frmResultEntry::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        bool handled = false;
        const bool finished = ui::guarded(this, [&] {
            handled = (watched == txtEntry && txtEntry_KeyPress(key)) || staffKey(watched, key->key())
                      || fingerKey(watched, key->key()) || Form_KeyDown(key->key());
        });
        // A key whose command failed was the window's and has been reported: passed on, it would
        // reach the parent's filter and run the command, and its failure, again.
        if (handled || !finished)
            return true;
        // The stored texts hold backticks for apostrophes; what is typed follows suit, but in a
        // name box.
        if (ui::typeBacktick(watched, *key))
            return true;
        if (watched == txtUserNamePACS && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!txtUserNamePACS->text().isEmpty())
                txtPasswordPACS->setFocus();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        ui::guarded(this, [&] {
            if (watched == txtEntry)
                txtEntry_GotFocus();
            staffFocusIn(watched);
        });
        break;
    case QEvent::FocusOut: {
        if (watched == txtOtherCategory)
            txtOtherCategory_Validate();
        // Leaving a staff box is moving to another of the window's boxes, not a list or message
        // opening over it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::guarded(this, [&] { staffFocusOut(watched); });
        break;
    }
    case QEvent::MouseMove:
        hover(watched);
        break;
    case QEvent::MouseButtonPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (watched == pctEntry || watched == Picture2 || watched == imgClosePrevious) {
            ui::guarded(this, [this] { imgClosePrevious_Click(); });
        } else if (watched == Label44 || watched == txtReasonEdit->viewport() || watched == txtOtherCategory) {
            pctReasonEdit->raise();
        } else if (watched == Image12) {
            ui::guarded(this, [this] { Image12_Click(); });
            return true;
        } else if (watched == imgSaveReasonEdit) {
            ui::guarded(this, [this] { imgSaveReasonEdit_Click(); });
            return true;
        } else if (watched == imgNoteFromPacs) {
            ui::guarded(this, [this] { imgNoteFromPacs_Click(); });
            return true;
        } else if (watched == Image11) {
            ui::guarded(this, [this] { Image11_Click(); });
            return true;
        } else if (watched == Image7) {
            ui::guarded(this, [this] { Image7_Click(); });
            return true;
        } else if (watched == Image1) {
            ui::guarded(this, [this] { Image1_Click(); });
            return true;
        } else if (watched == imgCloseOptions) {
            ui::guarded(this, [this] { imgCloseOptions_Click(); });
            return true;
        } else if (watched == Label27) {
            pctPrevious->raise();
        } else if (widget && widget->parentWidget() == this && widget->inherits("QFrame")
                   && widget != pctEntry && widget != pctButtons) {
            m_dragged = widget;
            widget->raise();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragged && watched == m_dragged) {
            const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            QWidget *dragged = m_dragged;
            m_dragged = nullptr;
            Form_DragDrop(dragged, at);
            return true;
        }
        break;
    case QEvent::Close:
        // A panel closed by its Escape ends as its own Close or Cancel ends it: the entry it held
        // back is given back.
        if (watched == pctPrevious)
            ui::guarded(this, [this] { imgClosePrevious_Click(); });
        else if (watched == pctResultVersion || (watched == pctReasonEdit && Image12->isHidden()))
            ui::guarded(this, [this] { cmdCloseVersion_Click(); });
        else if (watched == pctReasonEdit)
            ui::guarded(this, [this] { Image12_Click(); });
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched == pctPrevious)
            showVersionsCaption();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == pctDiagnosis || watched == pctOptions || watched == pctPrevious || watched == pctDoctors) {
            static_cast<QWidget *>(watched)->hide();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

std::vector<frmResultEntry::CommandKey> frmResultEntry::commandKeys() const
{
    return {{Qt::Key_F2, cmdDirectPrintVerify, &frmResultEntry::cmdDirectPrintVerify_Click},
            {Qt::Key_F3, cmdSaveVerify, &frmResultEntry::cmdSaveVerify_Click},
            {Qt::Key_F4, cmdPrintVerify, &frmResultEntry::cmdPrintVerify_Click},
            {Qt::Key_F5, cmdSave, &frmResultEntry::cmdSave_Click},
            {Qt::Key_F6, cmdPrint, &frmResultEntry::cmdPrint_Click}};
}

bool frmResultEntry::Form_KeyDown(int key)
{
    for (const CommandKey &command : commandKeys()) {
        if (command.key != key)
            continue;
        if (command.button->isEnabled())
            (this->*command.click)();
        return true;
    }
    switch (key) {
    case Qt::Key_F1: {
        frmHelp &help = ui::form<frmHelp>();
        help.SSTab1->setCurrentIndex(1);
        ui::showModal(help);
        return true;
    }
    case Qt::Key_F11:
        if (txtFname->text().isEmpty() && txtSname->text().isEmpty())
            ui::msgBox(QStringLiteral("Unable to proceed, No patient selected"), ui::Ok | ui::Information,
                       QStringLiteral("ERROR"));
        return true;
    default:
        return false;
    }
}

void frmResultEntry::hover(QObject *watched)
{
    if (watched == txtAdmDiagnosis) {
        if (txtAdmDiagnosis->text().size() >= DiagnosisPanelFrom) {
            txtDiagnosis->setPlainText(txtAdmDiagnosis->text());
            pctDiagnosis->show();
            pctDiagnosis->raise();
            pctToolTip->hide();
        }
    } else if (watched == txtSurgical) {
        if (txtSurgical->text().size() > SurgicalTipAbove) {
            txtSurgicalToolTip->setPlainText(txtSurgical->text());
            pctToolTip->show();
            pctToolTip->raise();
            pctDiagnosis->hide();
        }
    } else if (watched == pctEntry || watched == Picture2) {
        pctToolTip->hide();
    } else if (watched == txtInterpretation->viewport()) {
        pctDiagnosis->hide();
        pctToolTip->hide();
    }
}

void frmResultEntry::placePanels()
{
    const auto at = [](QWidget *panel, int top, int left) { panel->move(tw(left), tw(top)); };
    at(pctDiagnosis, 2100, 2040);
    at(pctToolTip, 2610, 1740);
    at(picSupplies, 3480, 150);
    at(pctInterpretations, 3660, 150);
    at(pctDoctors, 1440, 1380);
    at(pctOptions, 7500, 5600);
    at(pctPrevious, 6450, 7500);
    picPACSLogIn->move(tw(1380), picPACSLogIn->y());
    // Centred on the entry's frame once; a later resize leaves them.
    for (QWidget *centred : {pctFingerPrint, pctResultVersion})
        centred->move(Shape1->width() / 2 - centred->width() / 2, tw(1050));
    at(pctPreviousResults, 2610, 1560);
}

void frmResultEntry::placeAdditionalReaders()
{
    frmAdditionalRad->move(tw(4440), tw(3510));
}

void frmResultEntry::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Each size follows the window on its own; a size that would be negative (a window smaller than
// the button bar) is skipped and the others still apply.
void frmResultEntry::Form_Resize()
{
    const int h = height();
    const int w = width();
    const auto apply = [](int value, const std::function<void(int)> &set) {
        if (value >= 0)
            set(value);
    };
    // The buttons stand at the window's foot, above its size grip, and the entry ends above them:
    // none lies over another.
    const QSizeGrip *grip = findChild<QSizeGrip *>(QString(), Qt::FindDirectChildrenOnly);
    const int buttonsTop = h - pctButtons->height() - std::max(tw(60), grip ? grip->sizeHint().height() : 0);
    apply(buttonsTop, [this](int v) { pctButtons->move(pctButtons->x(), v); });
    apply(buttonsTop - tw(60) - pctEntry->y(), [this](int v) { pctEntry->resize(pctEntry->width(), v); });
    apply(w / 2 - pctEntry->width() / 2, [this](int v) { pctEntry->move(v, pctEntry->y()); });
    apply(w / 2 - pctButtons->width() / 2, [this](int v) { pctButtons->move(v, pctButtons->y()); });
    // The editor area holds the text box under its toolbar and ruler, inside the entry's outline.
    apply(pctEntry->height() - editor->y() - tw(60), [this](int v) { editor->resize(editor->width(), v); });
    picInfo->resize(picInfo->width(), editor->tbrFormatting->height());
}

void frmResultEntry::Form_DragDrop(QWidget *source, const QPoint &at)
{
    if (source)
        source->move(at);
}

void frmResultEntry::closeFloatingPanels()
{
    pctPrevious->hide();
    pctResultVersion->hide();
    pctReasonEdit->hide();
}

// Ends the viewing of a version. The versions list stays, and so does the entry's lock until
// the list is closed.
void frmResultEntry::cmdCloseVersion_Click()
{
    Image12->show();
    imgSaveReasonEdit->show();
    pctResultVersion->hide();
    pctReasonEdit->hide();
    pctReasonEdit->setEnabled(true);
    txtPrevResult->setTextRTF(QString());
    txtPrevResult->clear();
    clearReason();
}

void frmResultEntry::imgClosePrevious_Click()
{
    closeFloatingPanels();
    Image12->show();
    imgSaveReasonEdit->show();
    pctReasonEdit->setEnabled(true);
    SelectedVersion.clear();
    clearReason();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
}

// A viewed version's reason and categories are the version's, never the next verification's.
void frmResultEntry::clearReason()
{
    txtReasonEdit->clear();
    for (QCheckBox *box : chkClassification)
        box->setCheckState(Qt::Unchecked);
    chkOthers->setChecked(false);
    txtOtherCategory->clear();
    txtOtherCategory->setEnabled(false);
}

void frmResultEntry::cmdView_Click()
{
    if (pctPrevious->isHidden()) {
        // Standing on the button bar, from the button's own left, inside the window.
        const QPoint button = cmdView->mapTo(this, QPoint());
        ui::placeInside(*pctPrevious, QPoint(button.x(), pctButtons->mapTo(this, QPoint()).y() - pctPrevious->height()));
        pctPrevious->show();
        pctPrevious->raise();
    } else {
        pctPrevious->hide();
    }
}

// The versions button names what it does next, whichever way the list was shown or hidden (the
// button, the list's Close, its Escape or double-click, a click in the editor).
void frmResultEntry::showVersionsCaption()
{
    cmdView->setText(pctPrevious->isHidden() ? QStringLiteral("Show Versions") : QStringLiteral("Hide Versions"));
}

void frmResultEntry::chkOthers_Click()
{
    if (chkOthers->isChecked()) {
        txtOtherCategory->setEnabled(true);
        txtOtherCategory->setFocus();
    } else {
        txtOtherCategory->clear();
        txtOtherCategory->setEnabled(false);
    }
}

// Cancel: the verification that asked for a reason is abandoned.
void frmResultEntry::Image12_Click()
{
    // Cancelled: the verification that waited for the reason is given up.
    m_reasonConfirmed = false;
    m_pendingVerification = {};
    txtReasonEdit->clear();
    for (QCheckBox *box : chkClassification)
        box->setCheckState(Qt::Unchecked);
    pctReasonEdit->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
}

void frmResultEntry::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmResultEntry::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}
