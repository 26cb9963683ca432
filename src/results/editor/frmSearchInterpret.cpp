/*
 * Runs the coded interpretation pick list, from the stored procedure to the result window. Showing
 * or reactivating the window calls Form_Activate, which empties the grid and calls Search. Keys in
 * the search box pass through eventFilter and searchKey, which sets m_typed so that the text
 * handler can tell typing from text that rowChanged copies in. Moving to a row refreshes the
 * preview, and cmdSelect_Click reads that row's template again and appends it to ResultWindow. The
 * opener's boxes have to be filled before the show, because the first search already reads them.
 */
#include "results/editor/frmSearchInterpret.h"

#include "core/State.h"
#include "lookups/clsRadiologist.h"
#include "platform/db/Connection.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextEntry.h"
#include "results/editor/CodedInterpretations.h"
#include "results/entry/frmResultEntry.h"
#include "security/ColorScheme.h"
#include "platform/errors/ErrorReport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Radiology");
// The starting text differs from ResultWindowIndicator, so Select writes nothing to a result
// window until the opener changes the label.
const QString DesignIndicator = QStringLiteral("form indicator");
const QString ResultWindowIndicator = QStringLiteral("frmRetrieve");

} // namespace

frmSearchInterpret::frmSearchInterpret(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchInterpret"));
    setWindowTitle(QStringLiteral("Search List"));
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setAutoFillBackground(true);
    auto *band = new QVBoxLayout(Shape2);
    lblHospital = new QLabel(QStringLiteral("#Hospital#"), Shape2);
    lblSTitle = new QLabel(Shape2);
    lblTitle = new QLabel(Shape2);
    for (QLabel *label : {lblHospital, lblSTitle, lblTitle})
        band->addWidget(label);
    layout->addWidget(Shape2);

    auto *reader = new QHBoxLayout;
    Label9 = new QLabel(QStringLiteral("Radiologist :"), this);
    txtRadioID = new QLineEdit(this);
    txtRadio = new QLineEdit(this);
    cmdRadio = new QPushButton(QStringLiteral("..."), this);
    reader->addWidget(Label9);
    reader->addWidget(txtRadioID);
    reader->addWidget(txtRadio, 1);
    reader->addWidget(cmdRadio);
    layout->addLayout(reader);

    auto *search = new QHBoxLayout;
    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setValidator(new ui::UpperCase(txtSearchStr));
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkViewAll = new QCheckBox(QStringLiteral("View All"), this);
    search->addWidget(txtSearchStr, 1);
    search->addWidget(chkAutoSearch);
    search->addWidget(chkViewAll);
    layout->addLayout(search);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto *list = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = new FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setSelectionMode(FlexGrid::SelectionByRow);
    list->addWidget(grdDispWindow);
    layout->addWidget(fraDispWinFrame, 1);
    Label1 = new QLabel(QStringLiteral("Interpretation Preview"), this);
    lblPrevInter = new QLabel(this);
    lblPrevInter->setWordWrap(true);
    lblPrevInter->setObjectName(QStringLiteral("lblPrevInter"));
    layout->addWidget(Label1);
    layout->addWidget(lblPrevInter);

    auto *buttons = new QHBoxLayout;
    lblExamID = new QLabel(this);
    lblGender = new QLabel(this);
    lblIndicator = new QLabel(DesignIndicator, this);
    // These labels only carry the opener's values: the first two are search parameters, and
    // lblIndicator is tested in cmdSelect_Click.
    for (QLabel *hidden : {lblExamID, lblGender, lblIndicator})
        hidden->setVisible(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // An auto-default button in a dialog is pressed by Enter from a line edit. With that off,
    // Enter in the search box is left to searchKey.
    for (QPushButton *button : {cmdRadio, cmdSelect, cmdCancel})
        button->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(7200), FlexGrid::twipsToPixels(7000));

    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSearchInterpret::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmSearchInterpret::cmdCancel_Click);
    ui::connect(cmdRadio, &QPushButton::clicked, this, &frmSearchInterpret::cmdRadio_Click);
    ui::connect(chkAutoSearch, &QCheckBox::clicked, this, &frmSearchInterpret::chkAutoSearch_Click);
    ui::connect(chkViewAll, &QCheckBox::clicked, this, &frmSearchInterpret::chkViewAll_Click);
    // Only a change that follows a key press counts as typing. rowChanged writes into this box as
    // well, and without the flag moving through the grid would store each row's text as the
    // criteria and, with AutoSearch on, search again.
    ui::connect(txtSearchStr, &QLineEdit::textChanged, this, [this] {
        if (!m_typed)
            return;
        m_criteria = txtSearchStr->text();
        if (m_autoSearch)
            Search();
        m_typed = false;
    });
    ui::connect(grdDispWindow, &FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    ui::connect(grdDispWindow, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        // 13 is the carriage return, so Enter on a row does the same as a double click.
        if (*keyAscii == 13 && cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    ui::connect(grdDispWindow, &FlexGrid::EnterCell, this, &frmSearchInterpret::rowChanged);
    txtSearchStr->installEventFilter(this);
}

void frmSearchInterpret::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
    }
    lblHospital->setText(core::state().hospital.HospitalName);
    setWindowTitle(QStringLiteral("Coded Interpretation"));
    lblSTitle->setText(QStringLiteral("Coded Interpretation"));
    // SearchCaption is read at load, so a caption set later does not reach the label.
    lblTitle->setText(SearchCaption);
    FormatGrid();
    m_autoSearch = chkAutoSearch->isChecked();
    m_valid = false;
}

void frmSearchInterpret::FormatGrid()
{
    interpretations::formatTemplateGrid(*grdDispWindow);
}

void frmSearchInterpret::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Offscreen and under some window managers a modal window is shown without becoming active.
    m_activatedByShow = true;
    // The list is loaded here instead of waiting for an activation that may not come. event() then
    // skips the activation that the show itself causes, so the search does not run twice.
    ui::guarded(this, [this] { Form_Activate(); });
}

bool frmSearchInterpret::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // The exchange reads the flag and clears it in one step: the first activation after a show
        // is skipped, and later ones, such as coming back from another window, load the list
        // afresh.
        if (!std::exchange(m_activatedByShow, false))
            ui::guarded(this, [this] { Form_Activate(); });
    }
    return QDialog::event(event);
}

// Drops the old rows before searching, so nothing from an earlier opening stays in the grid, and
// leaves the cursor in the search box ready for typing.
void frmSearchInterpret::Form_Activate()
{
    grdDispWindow->setRows(1);
    grdDispWindow->Clear();
    Search();
    txtSearchStr->setFocus();
}

void frmSearchInterpret::Search()
{
    // Binding rows can move the current cell. With the grid's signals blocked, rowChanged does not
    // run and replace the text the user is still typing with a row's text. The preview therefore
    // changes only when a row is entered afterwards.
    const QSignalBlocker quiet(grdDispWindow);
    grdDispWindow->bindRecordset(core::db().call(
        QStringLiteral("radiology.spRadio_ViewInterpretationByRAdio"),
        {core::state().department.CurrentRevenueID, txtSearchStr->text().trimmed(), lblExamID->text().trimmed(),
         txtRadioID->text().trimmed(), lblGender->text().trimmed()}));
}

void frmSearchInterpret::chkAutoSearch_Click()
{
    // The tick is kept in m_autoSearch for the text handler. Changing it does not search by
    // itself; the next typed change does.
    m_autoSearch = chkAutoSearch->isChecked();
}

void frmSearchInterpret::chkViewAll_Click()
{
    grdDispWindow->setRows(1);
    grdDispWindow->Clear();
    Search();
}

bool frmSearchInterpret::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting is queued until the focus event has been dealt with. When a mouse press gave the
    // focus, the press would otherwise place the cursor afterwards and drop the selection.
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txtSearchStr, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (watched != txtSearchStr || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    bool handled = false;
    // A failed key was reported once: passed on, a parent's filter would run it again.
    const bool finished = ui::guarded(this, [&] { handled = searchKey(static_cast<QKeyEvent *>(event)->key()); });
    return handled || !finished || QDialog::eventFilter(watched, event);
}

// Decides what a key in the search box does. True means the key is used up and does not reach the
// line edit; false lets it be typed as usual.
bool frmSearchInterpret::searchKey(int key)
{
    FlexGrid &grid = *grdDispWindow;
    switch (key) {
    case Qt::Key_Down:
        // Row 0 is the heading, so the row scrolled to is at least 1. A grid with only the heading
        // just takes the focus.
        if (grid.Rows() > 1)
            grid.ensureVisible(std::max(grid.Row(), 1), 1);
        grid.setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter has two meanings. If the box differs from column 1 of the current row, as with
        // "CH" typed while the row reads "CHEST", it searches. Once a row has been entered, its
        // text is in the box, the two match and Enter selects it. The row test keeps the heading
        // from being selected.
        if (txtSearchStr->text() != grid.TextMatrix(grid.Row(), 1))
            Search();
        else if (grid.Row() >= 1)
            cmdSelect_Click();
        return true;
    default:
        // The key arrives before the line edit changes its text, so the flag is already set when
        // textChanged fires.
        m_typed = true;
        return false;
    }
}

void frmSearchInterpret::rowChanged()
{
    const int row = grdDispWindow->Row();
    if (row < 1 || row >= grdDispWindow->Rows())
        return;
    // Copying column 1 into the box is what lets a following Enter in searchKey count as a
    // selection.
    txtSearchStr->setText(grdDispWindow->TextMatrix(row, 1));
    ShowPreview();
}

// The preview reads the template itself: its body's plain text.
void frmSearchInterpret::ShowPreview()
{
    const int row = grdDispWindow->Row();
    if (row < 1 || row >= grdDispWindow->Rows())
        return;
    // Column 2 holds the template's code, which together with the current department finds the
    // body. A code without a body clears the preview, so the previous row's text does not stay
    // under the new one.
    const auto body = interpretations::storedBody(core::db(), core::state().department.CurrentRevenueID,
                                                  grdDispWindow->TextMatrix(row, 2));
    if (!body) {
        lblPrevInter->clear();
        return;
    }
    QTextDocument document;
    rtf::read(rtf::fromStored(*body), document);
    lblPrevInter->setText(rtf::PlainText(document).text());
}

// The template's code is kept as text ("007" stays "007") and its rich text is appended after
// three paragraph breaks with its formatting.
void frmSearchInterpret::cmdSelect_Click()
{
    // The row is checked again because the button can be pressed while the list is empty or the
    // heading is current.
    const int row = grdDispWindow->Row();
    if (row < 1 || row >= grdDispWindow->Rows()) {
        ui::msgBox(QStringLiteral("No selected data"), ui::Ok, Title);
        return;
    }
    const QString code = grdDispWindow->TextMatrix(row, 2);
    const auto body = interpretations::storedBody(core::db(), core::state().department.CurrentRevenueID, code);
    // Both conditions are needed: the label names the kind of target, and ResultWindow is a
    // QPointer that turns null when the result window is destroyed. If either fails, the window
    // still closes but writes nothing.
    if (lblIndicator->text() == ResultWindowIndicator && ResultWindow) {
        // A template without a body adds no text and no blank paragraphs, but its code is still
        // written below.
        if (body) {
            QTextDocument document;
            rtf::read(rtf::fromStored(*body), document);
            RichTextBox &editor = *ResultWindow->txtInterpretation;
            QTextCursor cursor(editor.document());
            // A cursor of its own moved to the end makes the template follow the existing text,
            // wherever the user's caret stands in the editor.
            cursor.movePosition(QTextCursor::End);
            for (int i = 0; i < 3; ++i)
                cursor.insertBlock();
            cursor.insertFragment(QTextDocumentFragment(&document));
        }
        ResultWindow->txtInterpretationCode->setText(code);
    }
    // Clearing the label makes the next opener name its target again before Select writes
    // anywhere.
    lblIndicator->clear();
    close();
}

void frmSearchInterpret::cmdCancel_Click()
{
    m_valid = false;
    close();
}

void frmSearchInterpret::cmdRadio_Click()
{
    clsRadiologist reader;
    try {
        // A reader that is not accepted leaves both boxes as they were; an exception is logged and
        // shown instead of leaving the handler.
        if (!reader.Validate(txtRadioID->text()))
            return;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok, Title);
        return;
    }
    // The validated ID replaces what was typed. The list is not reloaded here; the next Search
    // reads the new ID.
    txtRadioID->setText(reader.DoctorID);
    txtRadio->setText(reader.FirstName + QLatin1Char(' ') + reader.LastName);
}
