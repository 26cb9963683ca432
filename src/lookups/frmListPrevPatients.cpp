/*
 * Shows the patients a stored procedure finds and hands back the number in the chosen row. Pick
 * writes the search into the shared window, shows it modally and returns Idnumber afterwards.
 * Form_Load empties the table and the last answer, then searches with the opener's text. The
 * button and Enter search again with whatever the box holds by then. Select or a double click
 * takes the current row and closes the window.
 */
#include "lookups/frmListPrevPatients.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <QVBoxLayout>

frmListPrevPatients::frmListPrevPatients(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

// The three inputs must be written before the window is shown, as Form_Load reads them. The window
// is shared between calls, so its fields still hold the last search until they are overwritten
// here.
QString frmListPrevPatients::Pick(const core::PreviousPatientSearch &search)
{
    auto &list = ui::form<frmListPrevPatients>();
    list.Patient_Type = search.patientType;
    list.POption = search.option;
    list.SearchString = search.searchText;
    ui::showModal(list);
    return list.Idnumber;
}

void frmListPrevPatients::buildUi()
{
    resize(FlexGrid::twipsToPixels(10500), FlexGrid::twipsToPixels(6500));
    auto *layout = new QVBoxLayout(this);

    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("Search List : "), Shape2);
    QFont large = Label6->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 2);
    Label6->setFont(large);
    band->addWidget(Label6);
    txtTextSearch = new QLineEdit(Shape2);
    // The validator is a child of the line edit, which therefore deletes it.
    txtTextSearch->setValidator(new ui::UpperCase(txtTextSearch));
    band->addWidget(txtTextSearch, 1);
    tlbbtnSearch = new QPushButton(Shape2);
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tlbbtnSearch->setToolTip(QStringLiteral("Search"));
    band->addWidget(tlbbtnSearch);
    layout->addWidget(Shape2);

    auto *list = new QGroupBox(this);
    auto *listLayout = new QVBoxLayout(list);
    gridList = new FlexGrid(list);
    gridList->setSelectionMode(FlexGrid::SelectionByRow);
    listLayout->addWidget(gridList);
    layout->addWidget(list, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // With auto-default off, Enter does not press one of these buttons by itself; in the search
    // box it is left to eventFilter.
    for (QPushButton *button : {tlbbtnSearch, cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        if (button != tlbbtnSearch)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    txtTextSearch->installEventFilter(this);
}

void frmListPrevPatients::connectSignals()
{
    ui::connect(tlbbtnSearch, &QPushButton::clicked, this, &frmListPrevPatients::search);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmListPrevPatients::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmListPrevPatients::cmdCancel_Click);
    ui::connect(gridList, &FlexGrid::DblClick, this, &frmListPrevPatients::cmdSelect_Click);
}

void frmListPrevPatients::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    // The table is emptied before the first search because a search without a result leaves the
    // grid as it is. Otherwise rows from an earlier opening would still be there to choose.
    Init_Table();
    // The last answer must go now: closing without a choice does not touch Idnumber, and Pick
    // would return the old number.
    Idnumber.clear();
    setWindowTitle(Patient_Type == QLatin1String("I") ? QStringLiteral("Inpatient List")
                                                      : QStringLiteral("OutPatient/CashPatient List"));
    // The opener's text shows as it was written; only typed letters go in upper case.
    const QValidator *upperCase = txtTextSearch->validator();
    // Taking the validator off does not delete it, so the same object can be put back after the
    // text is set.
    txtTextSearch->setValidator(nullptr);
    txtTextSearch->setText(SearchString);
    txtTextSearch->setValidator(upperCase);
    search();
}

void frmListPrevPatients::Init_Table()
{
    // Leaves a header row and one blank row. The titles stand in columns 1 to 4 after an untitled
    // column 0, which puts Idnum in column 2, where cmdSelect_Click reads it. The padding brings
    // the titles to 11, 13, 58 and 42 characters.
    gridList->Clear();
    gridList->setRows(2);
    gridList->setFormatString(QStringLiteral(" |") + QStringLiteral("HospNum").leftJustified(11)
                              + QLatin1Char('|') + QStringLiteral("Idnum").leftJustified(13) + QLatin1Char('|')
                              + QStringLiteral("FullName").leftJustified(58) + QLatin1Char('|')
                              + QStringLiteral("AdmDate").leftJustified(42));
}

void frmListPrevPatients::search()
{
    // The text comes from the box and not from SearchString, so a repeated search uses what the
    // user has typed since. The option travels as text: 2 is sent as "2".
    Load_Patient(Patient_Type, QString::number(POption), txtTextSearch->text());
}

void frmListPrevPatients::Load_Patient(const QString &patientType, const QString &option, const QString &text)
{
    // The current department's revenue ID goes with every search, ahead of the patient type, the
    // option and the text.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.Radio_SearchPreviousPatient"),
                                             {core::state().department.CurrentRevenueID, patientType, option, text});
    // A miss keeps what the last search found.
    if (!rs.empty())
        gridList->bindRecordset(rs);
}

void frmListPrevPatients::cmdSelect_Click()
{
    // Row 0 is the header and is no choice. When no data row is current, the window still closes
    // and Idnumber stays empty from Form_Load; the blank starting row gives an empty number as
    // well.
    const int row = gridList->Row();
    if (row >= 1 && row < gridList->Rows() && gridList->Cols() > 2)
        Idnumber = gridList->TextMatrix(row, 2).trimmed();
    accept();
}

void frmListPrevPatients::cmdCancel_Click()
{
    // The shared fields are emptied before reject(), so the code that resumes after the modal call
    // already finds them empty.
    clsFunction &shared = core::SharedFunctions();
    shared.AccountNum.clear();
    shared.HospNum.clear();
    shared.IdNum.clear();
    shared.RoomID.clear();
    shared.FullName.clear();
    reject();
}

bool frmListPrevPatients::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTextSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Exceptions must not leave a Qt event handler, so the search runs inside ui::guarded.
            ui::guarded(this, [this] { search(); });
            return true;
        }
        // Down moves from the box into the list. The current row is selected from column 1 to the
        // last column and scrolled into view; with only a header row the focus moves and nothing
        // is selected.
        if (key == Qt::Key_Down) {
            gridList->setFocus();
            if (gridList->Rows() > 1) {
                gridList->setCol(1);
                gridList->setColSel(gridList->Cols() - 1);
                gridList->ensureVisible(gridList->Row(), 1);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
