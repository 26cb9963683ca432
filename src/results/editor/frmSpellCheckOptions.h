#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Spell Check Options": loads word lists into the department's dictionary. Anyone who may open
// it adds a list (the update list beside the program, or a file of their choice); re-creating the
// whole dictionary from the full list waits behind the settings check. Each opening starts over:
// the default update list, the re-creation hidden.
class frmSpellCheckOptions : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSpellCheckOptions(QWidget *parent = nullptr);
    void Form_Load() override;

    QPushButton *cmdUpdateDictionary = nullptr;
    QPushButton *cmdSelectFile = nullptr;
    QLabel *lblFile = nullptr;
    QLabel *lblStatus = nullptr;
    QCheckBox *chkStop = nullptr;
    QPushButton *cmdAdmin = nullptr;
    QGroupBox *fraOptions = nullptr;
    QPushButton *cmdCreateDictionary = nullptr;

    void cmdUpdateDictionary_Click();
    void cmdSelectFile_Click();
    void cmdAdmin_Click();
    void cmdCreateDictionary_Click();

    // The full list and the default update list, in the program folder.
    static QString fullListPath();
    static QString updateListPath();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // Runs a load with the load buttons off, telling its error (titled "Radiology").
    template <class Load> void runLoad(Load load);
    bool stopAsked();

    QString m_chosenFile;  // what the file dialog last answered
    bool m_loading = false;
    int m_linesSinceEvents = 0;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
