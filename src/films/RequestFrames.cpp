/*
 * Builds the parts that film windows share: a heading with the patient's names and the request's
 * numbers, and a row with Save and Close. Each value sits in a label made by valueLabel, and each
 * add function appends its part to the caller's layout, so the order of calls is the order down
 * the window. The structs returned hold plain pointers; the widgets belong to their Qt parents.
 * Callers fill the labels later, or put neutral text in them with showPlaceholders.
 */
#include "films/RequestFrames.h"
#include "lookups/ListWindowParts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace films {

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

PatientLabels addPatientInfo(QWidget &window, QBoxLayout &layout)
{
    auto *patient = new QGroupBox(QStringLiteral("Patient Info"), &window);
    auto *grid = new QGridLayout(patient);
    const PatientLabels labels{valueLabel(patient), valueLabel(patient), valueLabel(patient)};
    const std::pair<const char *, QLabel *> names[] = {
        {"Last Name", labels.lastName}, {"First Name", labels.firstName}, {"Middle Name", labels.middleName}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QLatin1String(names[i].first), patient), 0, i);
        grid->addWidget(names[i].second, 1, i);
    }
    layout.addWidget(patient);
    return labels;
}

std::vector<QLabel *> addFileInfo(QWidget &window, QBoxLayout &layout, const QStringList &captions)
{
    auto *file = new QGroupBox(QStringLiteral("File Info"), &window);
    auto *grid = new QGridLayout(file);
    std::vector<QLabel *> numbers;
    // Two captions share a row, and each takes a caption column and a value column: i = 3 gives
    // row 1, with the caption in column 2 and the value in column 3. The vector keeps the
    // captions' order, so numbers[i] belongs to captions[i].
    for (int i = 0; i < captions.size(); ++i) {
        numbers.push_back(valueLabel(file));
        grid->addWidget(new QLabel(captions[i], file), i / 2, (i % 2) * 2);
        grid->addWidget(numbers.back(), i / 2, (i % 2) * 2 + 1);
    }
    layout.addWidget(file);
    return numbers;
}

RequestHeader addRequestHeader(QWidget &window, QBoxLayout &layout, const QString &heading,
                               const QStringList &numberCaptions)
{
    const lookups::TitleBand band = lookups::addTitleBand(window, layout, heading);
    RequestHeader header{band.Shape2, band.Label6, addPatientInfo(window, layout), {}};
    header.numbers = addFileInfo(window, layout, numberCaptions);
    return header;
}

SaveClose addSaveClose(QWidget &window, QBoxLayout &layout)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const SaveClose made{new QPushButton(QStringLiteral("&Save"), &window),
                         new QPushButton(QStringLiteral("&Close"), &window)};
    for (QPushButton *button : {made.cmdSave, made.cmdClose}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // box could then press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout.addLayout(buttons);
    return made;
}

void showPlaceholders(const PatientLabels &patient, const std::vector<QLabel *> &numbers)
{
    patient.lastName->setText(QStringLiteral("LAST NAME"));
    patient.firstName->setText(QStringLiteral("FIRST NAME"));
    patient.middleName->setText(QStringLiteral("MIDDLE NAME"));
    for (QLabel *number : numbers)
        number->setText(QStringLiteral("99999"));
}

} // namespace films
