/*
 * Builds the widgets of a fund view inside a window the caller supplies and returns pointers to
 * them, so the caller can fill in the figures afterwards. Each widget is a child of the window or
 * of one of its group boxes, so Qt deletes it along with the window and the returned pointers must
 * not be used after that.
 */
#include "billing/FundViewForm.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing {

FundViewForm buildFundView(QDialog &window, const QString &billCaption)
{
    auto *layout = new QVBoxLayout(&window);
    auto *frame2 = new QGroupBox(&window);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *detailsRow = new QHBoxLayout(frame2);
    auto *details = new QLabel(QStringLiteral("CDF Details"), frame2);
    details->setObjectName(QStringLiteral("Label6"));
    detailsRow->addWidget(details);
    layout->addWidget(frame2);

    auto *frame1 = new QGroupBox(&window);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(frame1);
    // Appends one row to Frame1, so the order of the calls below is the order on screen. The user
    // can't type in the box; its figure comes from code.
    const auto box = [&](const char *name, const char *label, const QString &caption) {
        auto *edit = new QLineEdit(frame1);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        auto *text = new QLabel(caption, frame1);
        text->setObjectName(QLatin1String(label));
        form->addRow(text, edit);
        return edit;
    };
    FundViewForm boxes;
    boxes.bill = box("txtHospBill", "Label1", billCaption);
    boxes.total = box("txtTotalCDF", "Label2", QStringLiteral("Total CDF :"));
    boxes.balance = box("txtCDFBalance", "Label4", QStringLiteral("CDF Balance :"));
    boxes.net = box("txtNetHospBill", "Label5", QStringLiteral("Net Hosp. Bill After CDF :"));
    layout->addWidget(frame1);
    boxes.details = details;
    boxes.close = new QPushButton(QStringLiteral("&Close"), &window);
    boxes.close->setObjectName(QStringLiteral("cmdClose"));
    // Made without a parent; addLayout below hands it to the window's layout. The stretch pushes
    // the button to the right edge.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(boxes.close);
    layout->addLayout(buttons);
    ui::connect(boxes.close, &QPushButton::clicked, &window, [&window] { ui::unload(window); });
    return boxes;
}

} // namespace billing
