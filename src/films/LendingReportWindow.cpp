/*
 * Builds an options window from a Design, lets the user choose a sort order and opens the report
 * in that order. The constructor makes one radio button per order, Form_Load applies the colours
 * and checks the first, and View turns the checked button's position into the letter given to the
 * report launcher. The window holds its Design by reference, so the Design must outlive it.
 */
#include "films/LendingReportWindow.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "lookups/ListWindowParts.h"
#include "reports/ReportLauncher.h"
#include "security/ColorScheme.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

LendingReportWindow::LendingReportWindow(const Design &design, QWidget *parent)
    : QDialog(parent)
    , m_design(design)
{
    setObjectName(QLatin1String(design.name));
    setWindowTitle(QLatin1String(design.caption));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QLatin1String(design.banner));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
    auto *options = new QGroupBox(QStringLiteral("Arrange report according to:"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    // SortLetter works by position, so the sequence of the orders decides which letter each
    // caption stands for.
    for (const char *order : design.orders) {
        optSort.push_back(new QRadioButton(QLatin1String(order), options));
        optionsLayout->addWidget(optSort.back());
    }
    layout->addWidget(options);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(4500), sizeHint().height());
    ui::connect(cmdView, &QPushButton::clicked, this, &LendingReportWindow::cmdView_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void LendingReportWindow::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    // Needs at least one entry in the design's orders, since front() of an empty vector is
    // undefined.
    optSort.front()->setChecked(true);
}

QString LendingReportWindow::SortLetter() const
{
    // The third button has index 2 and gives 'A' + 2, which is "C".
    for (size_t i = 0; i < optSort.size(); ++i)
        if (optSort[i]->isChecked())
            return QString(QChar(char16_t(u'A' + i)));
    return QStringLiteral("A");
}

void LendingReportWindow::cmdView_Click()
{
    setCursor(Qt::BusyCursor);
    // The destructor resets the cursor on every way out, including an exception from ShowReport.
    struct Restore
    {
        QWidget *window;
        ~Restore() { window->unsetCursor(); }
    } restore{this};
    ShowReport(SortLetter());
}

void LendingReportWindow::ShowReport(const QString &letter)
{
    const QString path = ModFunc::AppPath() + QLatin1String(m_design.templatePath);
    if (!ModFunc::TemplateInReports(path)) {
        ModFunc::TellMissingTemplate(path);
        return;
    }
    // The parameters are positional: with the second option chosen they are the revenue id and
    // "B", and "B" once more when letterTwice is set.
    QVariantList params{core::state().department.CurrentRevenueID, letter};
    if (m_design.letterTwice)
        params << letter;
    ModFunc::OpenReport(path, QStringLiteral("RADIOLOGY"), params);
    // The qualifier matters: a plain ShowReport would name this class's own method.
    ModFunc::ShowReport(false, QLatin1String(m_design.title), 0, 1, QString(), QString(), QString(), QString(), QString());
}
