#include "scheduling/frmScheduling.h"

#include <QLineEdit>

frmScheduling::frmScheduling()
    : PlaceholderWindow(QStringLiteral("frmScheduling"))
{
    for (QLineEdit **box : {&txtLastname, &txtFirstName, &txtMiddleName, &txtHospNum, &txtIDNum, &txtAge,
                            &txtDoctorID, &txtDoctor, &txtAddress, &txtExam, &txtExamID}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
}
