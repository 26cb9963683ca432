#pragma once
#include "platform/ui/Windows.h"

#include <QColor>
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// "RADIOLOGY: Color Selection": the user's three colours of the department's windows. A swatch's
// click chooses its colour and previews it on the dialog; Apply stores the three (behind the
// administrator check when the department asks for one) and closes; Close stores nothing.
class frmColorScheme : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmColorScheme(QWidget *parent = nullptr);

    void Form_Load() override;

    QLabel *Label1 = nullptr;
    QLabel *lblBackColor = nullptr;
    QLabel *lblBandColor = nullptr;
    QLabel *lblOther = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Swatch { Back, Band, Other };

    void buildUi();
    void connectSignals();
    void lblColor_Click(Swatch swatch);
    void cmdApply_Click();
    void showSwatch(Swatch swatch);
    void preview(Swatch swatch);
    QLabel *swatchLabel(Swatch swatch) const;

    // The colour values the swatches show, as they are stored (a system colour stays one).
    std::array<qint32, 3> m_values{};
    // The colour the colour dialog starts from: the one chosen last in this opening.
    QColor m_lastChosen;
};
