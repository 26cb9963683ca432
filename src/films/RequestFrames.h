#pragma once
#include <QStringList>

#include <vector>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The request frames every film window of one request shows above its own part: the patient's
// names and the request's numbers, each in a sunken label under its caption.
namespace films {

// A sunken label that shows one value of the request.
QLabel *valueLabel(QWidget *parent);

struct PatientLabels
{
    QLabel *lastName = nullptr;
    QLabel *firstName = nullptr;
    QLabel *middleName = nullptr;
};
// The "Patient Info" frame: "Last Name", "First Name" and "Middle Name".
PatientLabels addPatientInfo(QWidget &window, QBoxLayout &layout);
// The "File Info" frame: one label per caption ("Request #", ...), in the captions' order, two
// to a row.
std::vector<QLabel *> addFileInfo(QWidget &window, QBoxLayout &layout, const QStringList &captions);

// The title band with its heading, then both frames.
struct RequestHeader
{
    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    PatientLabels patient;
    std::vector<QLabel *> numbers;
};
RequestHeader addRequestHeader(QWidget &window, QBoxLayout &layout, const QString &heading,
                               const QStringList &numberCaptions);

// "&Save" and "&Close" at the bottom right, neither a default button.
struct SaveClose
{
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
};
SaveClose addSaveClose(QWidget &window, QBoxLayout &layout);

// What the labels show while no request is loaded: "LAST NAME", "FIRST NAME", "MIDDLE NAME" and
// "99999" for each number.
void showPlaceholders(const PatientLabels &patient, const std::vector<QLabel *> &numbers);

} // namespace films
