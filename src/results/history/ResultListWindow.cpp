/*
 * Builds and runs the common body of a result look-back dialog: a coloured band, department
 * options, a grid of results and a rich text pane. The constructor lays out the controls and then
 * captures their state, which a derived window can restore before it loads. From there the derived
 * window calls fillDepartments for options and colours, showList with the rows it read, and
 * showStoredText for a chosen row. Wrapping such calls in reading turns a thrown exception into a
 * message box.
 */
#include "results/history/ResultListWindow.h"

#include "platform/db/Recordset.h"
#include "platform/errors/ErrorReport.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "results/entry/ResultDepartment.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace results {

ResultListWindow::ResultListWindow(const QString &heading, QWidget *parent)
    : QDialog(parent)
{
    // A twip is 1/1440 inch, so 14000 by 7500 asks for about 9.7 by 5.2 inches.
    resize(FlexGrid::twipsToPixels(14000), FlexGrid::twipsToPixels(7500));
    auto *layout = new QVBoxLayout(this);
    shapeHeader = new QFrame(this);
    shapeHeader->setObjectName(QStringLiteral("shapeHeader"));
    shapeHeader->setFrameShape(QFrame::Box);
    shapeHeader->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(shapeHeader);
    lblViewResult = new QLabel(heading, shapeHeader);
    lblViewResult->setObjectName(QStringLiteral("lblViewResult"));
    QFont bold = lblViewResult->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    lblViewResult->setFont(bold);
    band->addWidget(lblViewResult);
    layout->addWidget(shapeHeader);

    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);

    auto *body = new QHBoxLayout;
    ShapeGrid = new QFrame(this);
    ShapeGrid->setObjectName(QStringLiteral("ShapeGrid"));
    ShapeGrid->setFrameShape(QFrame::Box);
    auto *list = new QVBoxLayout(ShapeGrid);
    grdList = new FlexGrid(ShapeGrid);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionMode(FlexGrid::SelectionByRow);
    grdList->setMinimumWidth(FlexGrid::twipsToPixels(6000));
    list->addWidget(grdList, 1);
    lblNumRows = new QLabel(ShapeGrid);
    lblNumRows->setObjectName(QStringLiteral("lblNumRows"));
    list->addWidget(lblNumRows);
    body->addWidget(ShapeGrid, 1);

    ShapeInterpretation = new QFrame(this);
    ShapeInterpretation->setObjectName(QStringLiteral("ShapeInterpretation"));
    ShapeInterpretation->setFrameShape(QFrame::Box);
    auto *text = new QVBoxLayout(ShapeInterpretation);
    txtInterpretation = new RichTextBox(ShapeInterpretation);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    text->addWidget(txtInterpretation);
    body->addWidget(ShapeInterpretation, 1);
    layout->addLayout(body, 1);
    // Captured last, when the controls above exist with their names, fonts and sizes.
    m_built.capture(*this);
}

QRadioButton *ResultListWindow::fillDepartments()
{
    // Hiding comes before the early return, so options shown for an earlier load don't linger.
    // Index 0 holds null, hence the start at 1.
    for (size_t i = 1; i < optDepartment.size(); ++i)
        optDepartment[i]->setVisible(false);
    // The department's record as its loader reads it.
    const core::DepartmentSetup setup = ResultDepartment::load(RevenueID).setup;
    if (!setup.SetupUnifiedSections)
        return nullptr;
    // The scheme is optional: without one the colours are left alone and the options are still
    // filled.
    if (const auto scheme = security::ColorScheme::load(setup)) {
        scheme->applyBand({shapeHeader, ShapeGrid, ShapeInterpretation});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            security::ColorScheme::paintBackground(optDepartment[i], scheme->band);
        scheme->applyOther({lblViewResult});
    }
    // The null element is left out of the range, so the count matches the indexes: with 3 filled,
    // options 1 to 3 are compared by tag.
    const int filled = shell::DepartmentOptions::fill({optDepartment.begin() + 1, optDepartment.end()});
    for (int i = 1; i <= filled; ++i)
        if (optDepartment[size_t(i)]->property("tag").toString() == RevenueID) {
            // setChecked does not emit clicked, so a handler on that signal won't reread the list;
            // the caller does that itself.
            optDepartment[size_t(i)]->setChecked(true);
            return optDepartment[size_t(i)];
        }
    return nullptr;
}

void ResultListWindow::showList(const db::Recordset &rs, int emptyRows,
                                std::initializer_list<std::pair<int, int>> widths)
{
    // No result: the list's columns captioned as the procedure names them, over its empty lines.
    if (!rs.empty() || !rs.columns().isEmpty())
        grdList->bindRecordset(rs);
    // Row 0 holds the captions and is skipped: with emptyRows at 2, only row 1 is blanked.
    if (rs.empty()) {
        grdList->setRows(emptyRows);
        for (int row = 1; row < grdList->Rows(); ++row)
            for (int col = 0; col < grdList->Cols(); ++col)
                grdList->setTextMatrix(row, col, QString());
        // The empty line kept is no result to pick: no line is current.
        grdList->setRow(0);
    }
    // Columns start at zero width, so one without a pair stays hidden while its cells can still be
    // read.
    for (int col = 0; col < grdList->Cols(); ++col)
        grdList->setColWidth(col, 0);
    // A pair beyond the last column is skipped: with 17 columns (0 to 16), a pair for column 17
    // does nothing.
    for (const auto &[col, twips] : widths)
        if (col < grdList->Cols())
            grdList->setColWidth(col, twips);
    // The old text belonged to a row of the previous list.
    txtInterpretation->clear();
}

void ResultListWindow::showStoredText(const db::Recordset &rs)
{
    if (rs.empty())
        return;
    txtInterpretation->setTextRTF(rtf::fromStored(rs.text(0, "Interpretation")));
}

void ResultListWindow::reading(const std::function<void()> &step)
{
    try {
        // A throw skips the rest of the step but undoes nothing, so a step that fetches before
        // touching the controls keeps the old list when the fetch fails.
        step();
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok);
    }
}

void ResultListWindow::keyPressEvent(QKeyEvent *event)
{
    // Caught ahead of QDialog, whose own Escape handling calls reject() instead of close().
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace results
