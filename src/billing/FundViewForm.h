#pragma once
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace billing {

// The two fund views share their form: four figures in Frame1 (the first captioned as given),
// "CDF Details" in Frame2, and "&Close", which unloads the window.
struct FundViewForm
{
    QLineEdit *bill = nullptr;
    QLineEdit *total = nullptr;
    QLineEdit *balance = nullptr;
    QLineEdit *net = nullptr;
    QLabel *details = nullptr;
    QPushButton *close = nullptr;
};
FundViewForm buildFundView(QDialog &window, const QString &billCaption);

} // namespace billing
