/*
 * Drives the technologist picker on real widgets with rows seeded in the session database. The
 * tests put a search text in the name box, call the button's handler to fill the grid, then call
 * the grid's handlers, which write the chosen code and name back and hide the panel.
 */
#include "requests/shared/RadTechList.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class DbRadTechList : public DbSessionTest
{
protected:
    void addTechnologists(int count)
    {
        for (int i = 0; i < count; ++i)
            insert("password.tbPasswordMain", {{"EmployeeID", QStringLiteral("40%1").arg(i)},
                                               {"LastName", QStringLiteral("SANTOS%1").arg(QChar('A' + i))},
                                               {"FirstName", "RIA"}, {"RadTech", "Y"}});
        // This row holds the searched surname too but has RadTech "N", so a list of count rows
        // plus the header shows that the flag filters.
        insert("password.tbPasswordMain", {{"EmployeeID", "5000"}, {"LastName", "SANTOSZ"}, {"FirstName", "NOT"}, {"RadTech", "N"}});
    }

    // Declaration order matters: the window must exist before its children, and the list comes
    // last because it is built from their pointers.
    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QLineEdit *id = new QLineEdit(&window);
    QPushButton *button = new QPushButton(&window);
    QWidget *panel = new QWidget(&window);
    QLabel *title = new QLabel(panel);
    FlexGrid *grid = new FlexGrid(panel);
    RadTechList list{{name, id, button, panel, title, grid}, true};
};

} // namespace

TEST_F(DbRadTechList, ListsTheTechnologistsWhoseNamesHoldTheText)
{
    addTechnologists(3);
    insert("password.tbPasswordMain", {{"EmployeeID", "4100"}, {"LastName", "CRUZ"}, {"FirstName", "ANA"}, {"RadTech", "Y"}});
    name->setText("antos");
    list.cmdRadCode_Click();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(title->text(), "RadTech");
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 1), "400");
    EXPECT_EQ(grid->TextMatrix(1, 2), "SANTOSA, RIA");
    EXPECT_EQ(grid->TextMatrix(3, 2), "SANTOSC, RIA");
    list.Image7_Click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(id->text(), "");
}

TEST_F(DbRadTechList, SevenRowsPickOnOneClickEightNeedADoubleClick)
{
    struct Case { int technologists; bool pickedOnClick; };
    // With the header, six technologists make 7 grid rows and seven make 8, the two sides of the
    // limit.
    for (const Case c : {Case{6, true}, Case{7, false}}) {
        SCOPED_TRACE(c.technologists);
        db().execute("DELETE FROM password.tbPasswordMain");
        addTechnologists(c.technologists);
        name->setText("SANTOS");
        id->clear();
        list.cmdRadCode_Click();
        ASSERT_EQ(grid->Rows(), c.technologists + 1);
        // Row 0 is the header, so row 2 is the second technologist: 401, SANTOSB.
        grid->setRow(2);
        list.grdDoctors_Click();
        EXPECT_EQ(id->text(), c.pickedOnClick ? "401" : "");
        EXPECT_EQ(panel->isHidden(), c.pickedOnClick);
        list.grdDoctors_DblClick();
        EXPECT_EQ(id->text(), "401");
        EXPECT_EQ(name->text(), "SANTOSB, RIA");
        EXPECT_TRUE(panel->isHidden());
    }
}
