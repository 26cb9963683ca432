#pragma once
#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

// The patient's e-mail addresses: four boxes and a charge slip, OK and Cancel. Nothing in the
// program opens it yet and its buttons do nothing; the boxes already refuse the separators an
// address list is written with.
class frmEMAIL : public QDialog
{
    Q_OBJECT
public:
    explicit frmEMAIL(QWidget *parent = nullptr);

    std::array<QLineEdit *, 4> txtEmailAdd{};
    QLineEdit *txtEmailChargeSlip = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;

    // A typed ";" or "," is dropped after the message; true when the key was refused.
    bool txtEmailAdd_KeyPress(const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
};
