/*
 * Lets the user pick one of a fixed set of characters and leaves the choice in Symbol for whoever
 * opened the window. Mouse events of the character labels reach the dialog through its event
 * filter, which turns the label into an index and calls the move or double-click handler. The
 * handlers read the character back from the label's caption. Form_Load empties the choice, so
 * Symbol has to be read before the window is loaded again.
 */
#include "results/editor/frmSymbols.h"

#include "core/State.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The captions as the window has always had them, blanks and all; Symbol is the character.
const char16_t *const Captions[] = {u" º",  u" ¼", u" ½", u" ¾", u" ¹", u" ²", u" ³", u" § ", u" Ø",
                                    u" ß ", u" ©", u" £", u" Ò", u" Ñ", u" ñ", u" æ", u" ®"};

// No alpha byte is given; a QColor built from a QRgb ignores alpha, so the colour is opaque all
// the same.
constexpr QRgb Navy = 0x000080;

// The Window colour shows only on a label that fills its own background, which buildUi turns on
// for the character labels.
void paint(QLabel *label, const QColor &back, const QColor &fore)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    label->setPalette(p);
}

} // namespace

frmSymbols::frmSymbols(QWidget *parent) : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmSymbols::buildUi()
{
    setWindowTitle(QStringLiteral("Commonly Used Symbols "));
    Shape2 = new QFrame(this);
    Shape2->setAutoFillBackground(true);
    Label6 = new QLabel(QStringLiteral("Select Symbol"), Shape2);
    auto *band = new QHBoxLayout(Shape2);
    band->addWidget(Label6);
    Label3 = new QLabel(QStringLiteral("Double-Click the symbol to insert. "), this);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Frame1);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(14);
    for (int i = 0; i < int(std::size(Captions)); ++i) {
        auto *label = new QLabel(QString::fromUtf16(Captions[i]), Frame1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setFont(arial);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        // Without tracking, a label would report moves only while a mouse button is held down.
        label->setMouseTracking(true);
        label->setMinimumSize(28, 28);
        // Six to a row: index 16, the last, lands in row 2, column 4, counted from 0.
        grid->addWidget(label, i / 6, i % 6);
        Label1.push_back(label);
    }
    cmdSelect = new QPushButton(QStringLiteral("&Select "), this);
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(Label3);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
}

// Has to run after buildUi: with Label1 still empty, no label would get the filter.
void frmSymbols::connectSignals()
{
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSymbols::cmdSelect_Click);
    ui::connect(Command1, &QPushButton::clicked, this, &frmSymbols::Command1_Click);
    for (QLabel *label : Label1)
        label->installEventFilter(this);
}

void frmSymbols::Form_Load()
{
    Symbol.clear();
    for (QLabel *label : Label1) {
        paint(label, Qt::white, palette().color(QPalette::WindowText));
        label->setCursor(Qt::ArrowCursor);
    }
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
}

bool frmSymbols::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(Label1.begin(), Label1.end(), watched);
    if (found != Label1.end()) {
        const int index = int(found - Label1.begin());
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            ui::guarded(this, [&] { Label1_MouseMove(index); });
        else if (event->type() == QEvent::MouseButtonDblClick)
            ui::guarded(this, [&] { Label1_DblClick(index); });
    }
    // The event goes on to the base class in either case; the handlers watch it and do not swallow
    // it.
    return QDialog::eventFilter(watched, event);
}

// Leaving a label is not handled, so the last one touched stays marked and picked while the
// pointer travels to Select.
void frmSymbols::Label1_MouseMove(int index)
{
    for (int i = 0; i < int(Label1.size()); ++i) {
        if (i == index)
            continue;
        paint(Label1[size_t(i)], Qt::white, QPalette().color(QPalette::WindowText));
        Label1[size_t(i)]->unsetCursor();
    }
    QLabel *pointed = Label1.at(size_t(index));
    paint(pointed, QColor(Navy), Qt::white);
    pointed->setCursor(Qt::PointingHandCursor);
    Symbol = pointed->text().trimmed();
}

void frmSymbols::Label1_DblClick(int index)
{
    Symbol = Label1.at(size_t(index))->text().trimmed();
    ui::unload(*this);
}

// Symbol stays what pointing last set, or empty when no label was touched since Form_Load.
void frmSymbols::cmdSelect_Click()
{
    ui::unload(*this);
}

// Pointing has already filled Symbol, so it must be emptied before the window goes.
void frmSymbols::Command1_Click()
{
    Symbol.clear();
    ui::unload(*this);
}
