/*
 * Lets the user pick three colours, previews them on the dialog itself and stores them on Apply.
 * Form_Load fills m_values, which the swatches, the preview and the final store all read. A click
 * on a swatch reaches lblColor_Click through the event filter, which changes one entry and
 * repaints from it. Nothing outside the dialog changes until cmdApply_Click, so closing it
 * discards the choices.
 */
#include "security/frmColorScheme.h"

#include "core/State.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Guard.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The swatches' design colours: what they show, and what the windows take, while nothing is
// stored.
constexpr std::array<qint32, 3> DesignValues{security::DefaultBackColor, security::DefaultBandColor,
                                             security::DefaultOtherColor};
const QColor DesignTitleText(Qt::white);

} // namespace

frmColorScheme::frmColorScheme(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmColorScheme::buildUi()
{
    setObjectName(QStringLiteral("frmColorScheme"));
    setWindowTitle(QStringLiteral("RADIOLOGY: Color Selection"));
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral(" Color Scheme"), this);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    Label1->setFont(title);
    Label1->setMargin(6);
    Label1->setAutoFillBackground(true);

    lblBackColor = new QLabel(this);
    lblBandColor = new QLabel(this);
    lblOther = new QLabel(this);
    auto *rows = new QGridLayout;
    const char *captions[] = {"BackColor : ", "BandColor :", "ForeColor : "};
    // The Swatch value serves as index into captions and m_values and as the grid row, so the
    // enumerators and these arrays must keep the same order.
    for (const Swatch s : {Back, Band, Other}) {
        QLabel *swatch = swatchLabel(s);
        swatch->setFrameShape(QFrame::Box);
        swatch->setMinimumSize(120, 24);
        swatch->setAutoFillBackground(true);
        swatch->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the dialog watches the mouse events of the swatches
        // itself.
        swatch->installEventFilter(this);
        rows->addWidget(new QLabel(QLatin1String(captions[s]), this), s, 0);
        rows->addWidget(swatch, s, 1);
    }

    cmdApply = new QPushButton(QStringLiteral("&Apply "), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmColorScheme::connectSignals()
{
    ui::connect(cmdApply, &QPushButton::clicked, this, &frmColorScheme::cmdApply_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel *frmColorScheme::swatchLabel(Swatch swatch) const
{
    switch (swatch) {
    case Back: return lblBackColor;
    case Band: return lblBandColor;
    case Other: return lblOther;
    }
    return nullptr;
}

// Each opening starts from the design's look: a preview that was not applied is gone, and the
// colour dialog starts from black again.
void frmColorScheme::Form_Load()
{
    m_lastChosen = Qt::black;
    m_values = DesignValues;
    // With the colour scheme switched off, stored colours are not even read and the swatches show
    // the design values. With it on, each colour falls back to its own design value.
    if (core::state().setup.SetupColorScheme) {
        m_values[Back] = security::storedColorValue(security::BackColorKey, DesignValues[Back]);
        m_values[Band] = security::storedColorValue(security::BandColorKey, DesignValues[Band]);
        m_values[Other] = security::storedColorValue(security::OtherColorKey, DesignValues[Other]);
    }
    for (const Swatch s : {Back, Band, Other})
        showSwatch(s);
    // The dialog's own look starts from the design colours even when the swatches show stored
    // ones; it changes only as colours are picked.
    security::ColorScheme::paintBackground(this, security::toColor(DesignValues[Back]));
    security::ColorScheme::paintBackground(Label1, security::toColor(DesignValues[Band]));
    security::ColorScheme::paintText(Label1, DesignTitleText);
}

bool frmColorScheme::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release of the left button only. Returning true ends the event there, while
    // other buttons and widgets get the normal handling.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (const Swatch s : {Back, Band, Other})
            if (watched == swatchLabel(s)) {
                ui::guarded(this, [this, s] { lblColor_Click(s); });
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void frmColorScheme::showSwatch(Swatch swatch)
{
    security::ColorScheme::paintBackground(swatchLabel(swatch), security::toColor(m_values[swatch]));
}

// The colour dialog starts from the colour chosen last, not from the swatch's: the user picks
// several colours in a row from where he left off.
void frmColorScheme::lblColor_Click(Swatch swatch)
{
    // Cancelling the colour dialog gives no value and leaves swatch, preview and last choice as
    // they were.
    const std::optional<QColor> chosen = ui::colorDialog(m_lastChosen);
    if (!chosen)
        return;
    m_lastChosen = *chosen;
    // Must precede the two calls below, since both take the colour from m_values and would
    // otherwise paint the old one.
    m_values[swatch] = security::fromColor(*chosen);
    showSwatch(swatch);
    preview(swatch);
}

// Paints each colour where it belongs: Back on the dialog, Band behind the title and Other on the
// title's text.
void frmColorScheme::preview(Swatch swatch)
{
    const QColor color = security::toColor(m_values[swatch]);
    switch (swatch) {
    case Back: security::ColorScheme::paintBackground(this, color); break;
    case Band: security::ColorScheme::paintBackground(Label1, color); break;
    case Other: security::ColorScheme::paintText(Label1, color); break;
    }
}

void frmColorScheme::cmdApply_Click()
{
    // Without approval the dialog stays open with the picked colours intact, so the user can try
    // again.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // All three values are stored together. A swatch the user never touched is written with the
    // value Form_Load gave it. The dialog closes only after the store has returned.
    security::storeColorValues(m_values[Back], m_values[Band], m_values[Other]);
    accept();
}
