/*
 * Checks that a window shown again can be put back as its constructor left it, both in the
 * contents of its controls and in where the keyboard goes. A dialog with many kinds of input
 * control is captured by a BuiltState straight after construction, then altered, then restored.
 * One test flattens the contents into a single string to compare before and after; the other goes
 * through two showings of the dialog and compares which control holds the focus. Capture has to
 * come before the alteration, because what it sees is what restore brings back.
 */
#include "platform/ui/BuiltState.h"

#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window with one control of every input kind the program's windows use, each set to a value
// of its own in the constructor.
class frmEveryControl : public QDialog
{
public:
    // The children's creation order is also their tab order, so txtName comes first and txtFirst
    // last. The keyboard test uses these two ends to tell a focus the constructor chose from the
    // one Qt falls back on.
    frmEveryControl()
    {
        auto *layout = new QVBoxLayout(this);
        const auto add = [layout](QWidget *w) { layout->addWidget(w); };
        add(txtName = new QLineEdit(QStringLiteral("BUILT"), this));
        add(dtpDate = new QDateEdit(QDate(2020, 1, 2), this));
        add(dtpTime = new QTimeEdit(QTime(17, 0), this));
        add(dtpWhen = new QDateTimeEdit(QDateTime(QDate(2020, 1, 2), QTime(8, 15)), this));
        add(spnCopies = new QSpinBox(this));
        spnCopies->setValue(2);
        add(spnRate = new QDoubleSpinBox(this));
        spnRate->setValue(1.5);
        add(chkStat = new QCheckBox(QStringLiteral("Stat"), this));
        add(optCash = new QRadioButton(QStringLiteral("Cash"), this));
        add(optCharge = new QRadioButton(QStringLiteral("Charge"), this));
        // Radio buttons with the same parent exclude each other, so checking optCharge later also
        // clears this one, and a restore has to bring both back.
        optCash->setChecked(true);
        add(cboKind = new QComboBox(this));
        cboKind->addItems({QStringLiteral("A"), QStringLiteral("B")});
        add(cboTyped = new QComboBox(this));
        cboTyped->setEditable(true);
        cboTyped->addItems({QStringLiteral("ONE"), QStringLiteral("TWO")});
        // The combo box must be editable before this call, which otherwise does nothing. The text
        // matches neither item, so it cannot be recovered from the current index alone.
        cboTyped->setEditText(QStringLiteral("typed"));
        add(grdLines = new FlexGrid(this));
        grdLines->setCols(2);
        grdLines->setRows(2);
        grdLines->setTextMatrix(1, 1, QStringLiteral("cell"));
        add(lstRights = new QListWidget(this));
        auto *right = new QListWidgetItem(QStringLiteral("Right 1"), lstRights);
        // A list item has a tick box only once a check state is set, even an unticked one.
        right->setCheckState(Qt::Unchecked);
        add(lvwLines = new QTreeWidget(this));
        new QTreeWidgetItem(lvwLines, {QStringLiteral("line")});
        add(vscPage = new QScrollBar(this));
        vscPage->setRange(0, 10);
        add(txtFirst = new QLineEdit(this));
    }
    QLineEdit *txtName;
    QDateEdit *dtpDate;
    QTimeEdit *dtpTime;
    QDateTimeEdit *dtpWhen;
    QSpinBox *spnCopies;
    QDoubleSpinBox *spnRate;
    QCheckBox *chkStat;
    QRadioButton *optCash;
    QRadioButton *optCharge;
    QComboBox *cboKind;
    QComboBox *cboTyped;
    FlexGrid *grdLines;
    QListWidget *lstRights;
    QTreeWidget *lvwLines;
    QScrollBar *vscPage;
    QLineEdit *txtFirst;
};

// Joins the state into one string, so that a single comparison covers the controls and a failure
// prints both versions. As built it begins
// BUILT|2020-01-02|17:00:00|2020-01-02T08:15:00|2|1.5|-|cash|-|0|typed. The first item's check
// state is read only when the list has items, because item(0) of a cleared list is null.
QString shown(const frmEveryControl &w)
{
    return QStringList{w.txtName->text(),
                       w.dtpDate->date().toString(Qt::ISODate),
                       w.dtpTime->time().toString(Qt::ISODate),
                       w.dtpWhen->dateTime().toString(Qt::ISODate),
                       QString::number(w.spnCopies->value()),
                       QString::number(w.spnRate->value()),
                       w.chkStat->isChecked() ? QStringLiteral("stat") : QStringLiteral("-"),
                       w.optCash->isChecked() ? QStringLiteral("cash") : QStringLiteral("-"),
                       w.optCharge->isChecked() ? QStringLiteral("charge") : QStringLiteral("-"),
                       QString::number(w.cboKind->currentIndex()),
                       w.cboTyped->currentText(),
                       QString::number(w.grdLines->Rows()),
                       w.grdLines->TextMatrix(1, 1),
                       QString::number(w.lstRights->count()),
                       w.lstRights->count() ? QString::number(w.lstRights->item(0)->checkState()) : QString(),
                       QString::number(w.lvwLines->topLevelItemCount()),
                       QString::number(w.vscPage->value())}
        .join(QLatin1Char('|'));
}

} // namespace

// Whatever a showing changed in any kind of control, the restore puts back as the constructor
// built it.
TEST(BuiltState, EveryKindOfInputControlComesBackAsBuilt)
{
    // Each change is named for the failure trace. The "items" case empties the list and the tree,
    // so the restore has to create items again and not merely reset existing ones.
    const std::pair<const char *, std::function<void(frmEveryControl &)>> changes[] = {
        {"text", [](frmEveryControl &w) { w.txtName->setText(QStringLiteral("EARLIER")); }},
        {"date", [](frmEveryControl &w) { w.dtpDate->setDate(QDate(2024, 5, 6)); }},
        {"time", [](frmEveryControl &w) { w.dtpTime->setTime(QTime(6, 30)); }},
        {"date and time", [](frmEveryControl &w) { w.dtpWhen->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(6, 30))); }},
        {"spin", [](frmEveryControl &w) { w.spnCopies->setValue(7); }},
        {"double spin", [](frmEveryControl &w) { w.spnRate->setValue(9.25); }},
        {"check", [](frmEveryControl &w) { w.chkStat->setChecked(true); }},
        {"option", [](frmEveryControl &w) { w.optCharge->setChecked(true); }},
        {"list", [](frmEveryControl &w) { w.cboKind->setCurrentIndex(1); }},
        {"typed list", [](frmEveryControl &w) { w.cboTyped->setEditText(QStringLiteral("other")); }},
        {"grid cell", [](frmEveryControl &w) { w.grdLines->setTextMatrix(1, 1, QStringLiteral("EARLIER")); }},
        {"grid rows", [](frmEveryControl &w) { w.grdLines->setRows(5); }},
        {"item tick", [](frmEveryControl &w) { w.lstRights->item(0)->setCheckState(Qt::Checked); }},
        {"items", [](frmEveryControl &w) { w.lstRights->clear(); w.lvwLines->clear(); }},
        {"scroll bar", [](frmEveryControl &w) { w.vscPage->setValue(4); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        // A new window and a new BuiltState for each change keep one case from affecting the next.
        frmEveryControl w;
        ui::BuiltState built;
        built.capture(w);
        const QString asBuilt = shown(w);
        change(w);
        // Without this check, a change that shown() does not reflect would let the last comparison
        // pass even if restore did nothing.
        ASSERT_NE(shown(w), asBuilt);
        built.restore();
        EXPECT_EQ(shown(w), asBuilt);
    }
}

// A window shown again takes the keyboard where its first showing did, wherever it was left.
TEST(BuiltState, TheKeyboardGoesWhereTheFirstShowingPutIt)
{
    for (const bool constructorChose : {false, true}) {
        SCOPED_TRACE(constructorChose ? "the constructor's control" : "the first in the tab order");
        frmEveryControl w;
        // This runs before capture and before the window is shown, so the choice is part of the
        // built state. Qt remembers it and gives txtFirst the focus when the window becomes
        // active.
        if (constructorChose)
            w.txtFirst->setFocus();
        ui::BuiltState built;
        built.capture(w);
        w.show();
        w.activateWindow();
        // Activation arrives through the event loop, and the application has no focus widget in
        // this window until then.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget *first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        // Leaves the focus on a control that is neither of the two expected ones, so a second
        // showing that merely kept the last focus would fail.
        w.spnRate->setFocus();
        ASSERT_NE(QApplication::focusWidget(), first);
        w.hide();
        QWidget main;   // the window the user goes back to
        main.show();
        main.activateWindow();
        // Once another window is active, the dialog has to win the activation back on its second
        // showing, as it would in use.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // Restored while hidden, so the focus is settled before the window is shown and activated
        // again.
        built.restore();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.focusWidget(), first);
        w.hide();
    }
}
