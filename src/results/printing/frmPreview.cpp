/*
 * Shows the pages of a result on screen, one at a time, with zoom, page tabs, a page slider and
 * margin guides, and sends them to a printer. Pages come from a drawer handed to setPages and are
 * painted only when needed by pageImage, which keeps the last few canvases. The slider and the
 * tabs both lead to showPage, and each is set so that the other's handler does not start the work
 * again. Positions are kept in twips in m_left, m_top, m_width and m_height and become pixels only
 * in place() and px(). SizePreview and setPages come before showing; Form_Activate then puts page
 * 1 up, and hiding the window drops the pages.
 */
#include "results/printing/frmPreview.h"

#include "core/State.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "results/printing/Mod_PrintView.h"
#include "results/printing/PreviewPrint.h"
#include "results/printing/ResultPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// The window's smallest size, twips.
constexpr int MinimumWidth = 12000;
// At 96 dpi a pixel is 15 twips, so the least size is 800 by 533.3 pixels; buildUi rounds the
// height up to 534.
constexpr int MinimumHeight = 8000;
// Until the engine sizes them, the canvases are A4.
constexpr int A4Width = 11906;
// 1440 twips make an inch, so 11906 by 16838 is 210 by 297 mm.
constexpr int A4Height = 16838;
// The zoom box runs from 200 % down to 30 % in steps of 10.
constexpr int ZoomMost = 200;
constexpr int ZoomLeast = 30;
// The list has 18 entries: 200% at index 0, 100% at index 10 and 30% at index 17. ZoomIn and
// ZoomOut move one entry and change m_zoom by this step, so the two must stay equal.
constexpr int ZoomStep = 10;
constexpr int ScrollMost = 32767;
// The drawn canvases kept: the page shown and the ones just before it, for turning back.
constexpr std::size_t KeptPages = 3;
// The tabs: one per page of a shorter result, the pages about the one shown of a longer one (a
// tab bar of thousands of tabs takes seconds to lay out and cannot be read).
constexpr int TabsMost = 50;

// Takes the page number counted from 1, not the index of the tab.
QString tabText(int page)
{
    return QStringLiteral("Page ") + QString::number(page);
}

// Each guide is a thin strip with one line its whole length.
QFrame *guide(QWidget *parent, bool vertical)
{
    // The outer strip is what gets placed; Form_Resize finds the inner line with findChild and
    // stretches it over the strip. A second QFrame inside the strip would make that search
    // ambiguous.
    auto *strip = new QFrame(parent);
    auto *line = new QFrame(strip);
    line->setObjectName(vertical ? QStringLiteral("Line1") : QStringLiteral("Line2"));
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #9a9a9a;"));
    return strip;
}

// A shown tab bar lays every tab out again at each tab added or removed: thousands of pages' tabs
// are changed with the bar hidden, and laid out once when it shows again.
class TabsAway
{
public:
    // isHidden() is asked, not isVisible(): before the window is first shown a child is not
    // visible yet, though it is not hidden either. With isVisible() the destructor would then hide
    // the bar for good.
    explicit TabsAway(QWidget *tabs) : m_tabs(tabs), m_shown(!tabs->isHidden()) { m_tabs->hide(); }
    ~TabsAway() { m_tabs->setVisible(m_shown); }
    TabsAway(const TabsAway &) = delete;
    TabsAway &operator=(const TabsAway &) = delete;

private:
    QWidget *m_tabs;
    bool m_shown;
};

// Scroll-bar values are 16-bit.
int scrollValue(int twips)
{
    // A page smaller than the area gives a negative difference, which becomes 0 here instead of an
    // upside-down range.
    return std::clamp(twips, 0, ScrollMost);
}

} // namespace

frmPreview::frmPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Print Result"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Whole twips per pixel: 1440 / 96 = 15, and at 120 dpi 12. The fraction is dropped, and the
    // value stays at least 1 because px() and blankPage() divide by it.
    m_twipsPerPixel = std::max(1, int(1440 / (dpi > 0 ? dpi : 96.0)));
    m_pageWidth = A4Width;
    m_pageHeight = A4Height;
    buildUi();
    // The signals are connected after the controls have their first values, so building the window
    // runs none of the handlers.
    connectSignals();
}

frmPreview::~frmPreview() = default;

int frmPreview::px(double twips) const
{
    // Rounds to the nearest pixel. Since tw() multiplies by the same whole number, px(tw(n)) gives
    // n back, and a widget measured with twips() and placed again keeps its size.
    return int(std::lround(twips / m_twipsPerPixel));
}

int frmPreview::tw(int pixels) const
{
    return pixels * m_twipsPerPixel;
}

void frmPreview::place(QWidget *widget, int left, int top, int width, int height) const
{
    // A window too small for its margins can give a negative width or height, which is taken as 0.
    widget->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

QRect frmPreview::twips(const QWidget *widget) const
{
    const QRect g = widget->geometry();
    return {tw(g.x()), tw(g.y()), tw(g.width()), tw(g.height())};
}

void frmPreview::buildUi()
{
    // Whole pixels that hold at least the least size.
    setMinimumSize((MinimumWidth + m_twipsPerPixel - 1) / m_twipsPerPixel,
                   (MinimumHeight + m_twipsPerPixel - 1) / m_twipsPerPixel);
    // These boxes are never seen; they carry the keys of the result, which Print reads when the
    // user prints.
    for (QLineEdit **box : {&txtReqNum, &txtHospNum, &txtRevID, &txtgtpe, &txtReqStat, &txtUserid, &txtrevType}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
    txtReqNum->setObjectName(QStringLiteral("txtReqNum"));

    picToolbar = new QWidget(this);
    auto *tools = new QHBoxLayout(picToolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    // The order fixes the index that btnPreview_Click switches on: 0 prints, 1 zooms in, 2 zooms
    // out.
    const char *captions[] = {"&Print", "Zoom &In", "Zoom &Out"};
    for (std::size_t i = 0; i < btnPreview.size(); ++i) {
        btnPreview[i] = new QPushButton(QString::fromLatin1(captions[i]), picToolbar);
        tools->addWidget(btnPreview[i]);
    }
    cboPercent = new QComboBox(picToolbar);
    tools->addWidget(cboPercent);
    Picture2 = new QWidget(picToolbar);
    auto *navigation = new QHBoxLayout(Picture2);
    navigation->setContentsMargins(0, 0, 0, 0);
    Slider1 = new QScrollBar(Qt::Horizontal, Picture2);
    Slider1->setMinimum(1);
    Slider1->setMaximum(1);
    Slider1->setValue(1);
    Slider1->setFixedWidth(px(1800));
    navigation->addWidget(Slider1);
    const std::pair<QToolButton **, QStyle::StandardPixmap> buttons[] = {
        {&cmdStart, QStyle::SP_MediaSkipBackward},
        {&cmdPrevious, QStyle::SP_MediaSeekBackward},
        {&cmdNext, QStyle::SP_MediaSeekForward},
        {&cmdEnd, QStyle::SP_MediaSkipForward}};
    for (const auto &[button, picture] : buttons) {
        *button = new QToolButton(Picture2);
        (*button)->setIcon(style()->standardIcon(picture));
        navigation->addWidget(*button);
    }
    cmdStart->setToolTip(QStringLiteral("First page"));
    cmdPrevious->setToolTip(QStringLiteral("Previous page"));
    cmdNext->setToolTip(QStringLiteral("Next page"));
    cmdEnd->setToolTip(QStringLiteral("Last page"));
    tools->addWidget(Picture2);
    tools->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), picToolbar);
    // The button is a child of the toolbar but not in its layout, so it keeps this size and
    // Form_Resize puts it at the right edge.
    cmdClose->resize(px(900), cmdClose->sizeHint().height());
    picToolbar->setFixedHeight(std::max(cmdClose->sizeHint().height(), Slider1->sizeHint().height()) + px(60));

    tabPreview = new QTabBar(this);
    // One tab stays at all times, also after ClearPages, so that tabPage() has a current index to
    // work from.
    tabPreview->addTab(QStringLiteral("Page 1"));

    picParent = new QFrame(this);
    picParent->setFrameShape(QFrame::StyledPanel);
    picParent->setFrameShadow(QFrame::Sunken);
    picParent->setAutoFillBackground(true);
    QPalette area = picParent->palette();
    area.setColor(QPalette::Window, QColor(128, 128, 128));
    picParent->setPalette(area);
    // The shadow strips first, so the page image lies above them.
    picture1 = new QFrame(picParent);
    Label1 = new QLabel(picParent);
    for (QWidget *shadow : {static_cast<QWidget *>(picture1), static_cast<QWidget *>(Label1)}) {
        shadow->setAutoFillBackground(true);
        QPalette p = shadow->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Shadow));
        shadow->setPalette(p);
    }
    picChild = new QLabel(picParent);
    // The label stretches its picture to its own size. Zooming therefore only changes the label's
    // geometry and needs no new drawing of the page.
    picChild->setScaledContents(true);
    picChild->setAutoFillBackground(true);
    QPalette paper = picChild->palette();
    paper.setColor(QPalette::Window, Qt::white);
    picChild->setPalette(paper);
    // Index 0 is the guide near the right edge and 1 the one near the left; of the horizontal pair
    // below, 0 is the top and 1 the bottom. Created after the page, they lie above it.
    picV1[0] = guide(picParent, true);
    picV1[1] = guide(picParent, true);
    picH[0] = guide(picParent, false);
    picH[1] = guide(picParent, false);
    picPageNum = new QFrame(picParent);
    picPageNum->setFrameShape(QFrame::Box);
    picPageNum->setAutoFillBackground(true);
    Label2 = new QLabel(QStringLiteral("Page 1 Of 1"), picPageNum);
    Label2->setAlignment(Qt::AlignCenter);
    picPageNum->resize(px(1600), Label2->sizeHint().height() + 4);
    Label2->setGeometry(picPageNum->rect());
    vscPreview = new QScrollBar(Qt::Vertical, picParent);
    hscPreview = new QScrollBar(Qt::Horizontal, picParent);
    imgCorner = new QLabel(picParent);
    imgCorner->setAutoFillBackground(true);
    imgCorner->resize(vscPreview->sizeHint().width(), hscPreview->sizeHint().height());
    // The scroll bars are placed by hand, so every resize of the area has to be seen; eventFilter
    // passes it to picParent_Resize.
    picParent->installEventFilter(this);
}

void frmPreview::connectSignals()
{
    ui::connect(btnPreview[0], &QPushButton::clicked, this, [this] { btnPreview_Click(0); });
    ui::connect(btnPreview[1], &QPushButton::clicked, this, [this] { btnPreview_Click(1); });
    ui::connect(btnPreview[2], &QPushButton::clicked, this, [this] { btnPreview_Click(2); });
    ui::connect(cboPercent, &QComboBox::currentIndexChanged, this, &frmPreview::cboPercent_Click);
    ui::connect(Slider1, &QScrollBar::valueChanged, this, &frmPreview::Slider1_Change);
    ui::connect(cmdStart, &QToolButton::clicked, this, &frmPreview::cmdStart_Click);
    ui::connect(cmdPrevious, &QToolButton::clicked, this, &frmPreview::cmdPrevious_Click);
    ui::connect(cmdNext, &QToolButton::clicked, this, &frmPreview::cmdNext_Click);
    ui::connect(cmdEnd, &QToolButton::clicked, this, &frmPreview::cmdEnd_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmPreview::cmdClose_Click);
    ui::connect(tabPreview, &QTabBar::currentChanged, this, &frmPreview::tabPreview_Click);
    ui::connect(vscPreview, &QScrollBar::valueChanged, this, &frmPreview::vscPreview_Change);
    ui::connect(hscPreview, &QScrollBar::valueChanged, this, &frmPreview::hscPreview_Change);
}

QImage frmPreview::blankPage() const
{
    // At 15 twips per pixel this is 96 dots per inch, about 3780 per metre. With the canvas marked
    // so, fonts given in points come out in proportion to the page.
    const double dotsPerMeter = 1440.0 / m_twipsPerPixel / 0.0254;
    // Whole pixels of the page, the part of a pixel left over dropped.
    QImage page(std::max(1, m_pageWidth / m_twipsPerPixel), std::max(1, m_pageHeight / m_twipsPerPixel),
                QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper must be filled before anything is drawn.
    page.fill(Qt::white);
    page.setDotsPerMeterX(qRound(dotsPerMeter));
    page.setDotsPerMeterY(qRound(dotsPerMeter));
    return page;
}

void frmPreview::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    // Adding the first entry to an empty combo box makes it current, which would set the zoom to
    // 200%. While this flag is set cboPercent_Click leaves the zoom alone.
    m_loading = true;
    cboPercent->clear();
    for (int percent = ZoomMost; percent >= ZoomLeast; percent -= ZoomStep)
        cboPercent->addItem(QString::number(percent) + QLatin1Char('%'));
    cboPercent->setCurrentIndex(cboPercent->findText(QStringLiteral("100%")));
    m_zoom = 100;
    setWindowState(windowState() | Qt::WindowMaximized);
    m_loading = false;
    // Distances of the guides from the page's edges, in twips at 100%; they are multiplied by the
    // zoom wherever the guides are placed.
    m_guideLeft = 320;
    m_guideRight = 560;
    m_guideTop = 440;
    m_guideBottom = 600;
}

void frmPreview::SizePreview(int widthTwips, int heightTwips)
{
    m_pageWidth = widthTwips;
    m_pageHeight = heightTwips;
    // The kept canvases have the old page size and cannot be used for the new one.
    m_drawn.clear();
    m_left = 0;
    m_top = 0;
    // These are the sizes at 100%; PictureShow sets them again for the current zoom.
    m_width = widthTwips;
    m_height = heightTwips;
    place(picChild, 0, 0, m_width, m_height);
    Form_Resize();
}

// Replaces the pages without drawing any. A count below 1 is taken as 1. The slider and the
// picture still show the old state until Form_Activate runs, on showing the window or through
// showPages when it is already open.
void frmPreview::setPages(int count, PageDrawer draw)
{
    ClearPages();
    m_pageCount = std::max(1, count);
    m_draw = std::move(draw);
    const QSignalBlocker quiet(tabPreview);
    const TabsAway away(tabPreview);
    while (tabPreview->count() < std::min(m_pageCount, TabsMost))
        tabPreview->addTab(tabText(tabPreview->count() + 1));
}

int frmPreview::tabPage() const
{
    // The tabs may start at a later page: with m_firstTab 75, the tab at index 25 is page 100.
    return m_firstTab + tabPreview->currentIndex();
}

// Moves the range of tabs only when the page lies outside it. With 50 tabs and 200 pages, page 100
// gives 100 - 25 = 75, so tabs 75 to 124; page 200 would give 175 and is held at 151, so that the
// last tab is page 200. The current index is not changed: the caller has to set it.
void frmPreview::tabsAbout(int page)
{
    const int count = tabPreview->count();
    if (page >= m_firstTab && page < m_firstTab + count)
        return;
    m_firstTab = std::clamp(page - count / 2, 1, std::max(1, m_pageCount - count + 1));
    const QSignalBlocker quiet(tabPreview);
    const TabsAway away(tabPreview);
    for (int i = 0; i < count; ++i)
        tabPreview->setTabText(i, tabText(m_firstTab + i));
}

// Takes an index from 0, while the drawer gets the page from 1; an index out of range gives the
// nearest page. m_drawn is ordered by last use: after pages 1, 2 and 3, asking for 4 drops 1. Use
// the returned reference before the next call, which may move or drop that canvas.
const QImage &frmPreview::pageImage(int index)
{
    const int page = std::clamp(index + 1, 1, m_pageCount);
    const auto kept = std::find_if(m_drawn.begin(), m_drawn.end(), [page](const auto &d) { return d.first == page; });
    if (kept != m_drawn.end()) {
        if (kept != m_drawn.begin()) {
            // Moved out before the erase, which would destroy the image with its entry.
            auto moved = std::move(*kept);
            m_drawn.erase(kept);
            m_drawn.push_front(std::move(moved));
        }
        return m_drawn.front().second;
    }
    // The oldest canvas goes before the new one is made.
    while (m_drawn.size() >= KeptPages)
        m_drawn.pop_back();
    QImage canvas = blankPage();
    // A canvas that could not be had stays null and is shown as nothing: a painter on it has no
    // engine to draw with.
    if (m_draw && !canvas.isNull()) {
        // The painter lives only in this block, because it must have let go of the canvas before
        // the canvas is moved into m_drawn.
        QPainter painter(&canvas);
        if (painter.isActive())
            m_draw(page, painter);
    }
    // Stored only after drawing, so a drawer that throws leaves no half-drawn page behind and the
    // next request draws it again.
    m_drawn.emplace_front(page, std::move(canvas));
    return m_drawn.front().second;
}

void frmPreview::ClearPages()
{
    m_drawn.clear();
    // Dropping the drawer also releases whatever it captured. Until setPages is called again,
    // pageImage gives a blank page.
    m_draw = nullptr;
    m_pageCount = 1;
    m_firstTab = 1;
    const QSignalBlocker quiet(tabPreview);
    const TabsAway away(tabPreview);
    while (tabPreview->count() > 1)
        tabPreview->removeTab(tabPreview->count() - 1);
    tabPreview->setTabText(0, tabText(1));
    tabPreview->setCurrentIndex(0);
}

void frmPreview::showPages()
{
    // A hidden window needs nothing here, since showEvent does the same when it opens.
    if (isVisible())
        Form_Activate();
}

void frmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window is restored; the
    // user then stays on the page he was reading.
    if (!event->spontaneous())
        Form_Activate();
}

// The pages are on screen: page 1 at the current zoom, the slider over every page.
void frmPreview::Form_Activate()
{
    m_left = 0;
    m_top = 0;
    picChild->setPixmap(QPixmap::fromImage(pageImage(0)));
    place(picChild, 0, 0, m_pageWidth, m_pageHeight);
    {
        tabsAbout(1);
        const QSignalBlocker quiet(tabPreview);
        tabPreview->setCurrentIndex(0);
    }
    PictureShow();
    Form_Resize();
    // Changing the maximum can move the value, which would run Slider1_Change halfway through.
    const QSignalBlocker quiet(Slider1);
    Slider1->setMaximum(m_pageCount);
    Slider1->setValue(1);
    const bool several = m_pageCount > 1;
    for (QWidget *control : {static_cast<QWidget *>(Slider1), static_cast<QWidget *>(cmdStart),
                             static_cast<QWidget *>(cmdPrevious), static_cast<QWidget *>(cmdNext),
                             static_cast<QWidget *>(cmdEnd)})
        control->setEnabled(several);
    // Called directly because the slider was blocked. The tab already stands at page 1, so this
    // only writes the page number and disables the buttons that lead back.
    Slider1_Change();
}

void frmPreview::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimizing also arrives as a hide event; the pages must survive it.
    if (event->spontaneous())
        return;
    // Closing unloads the window: its pages and tabs go with it.
    ClearPages();
    picChild->clear();
    m_printing = false;
}

void frmPreview::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible() || m_printing)
        return;
    // Another window of the program came to the front: the preview goes. A message box or
    // dialog of its own Print does not count, and neither does leaving the program.
    const QWidget *active = QApplication::activeWindow();
    // activeWindow() is null when another program has the focus, and the preview then stays open.
    if (active && active != this)
        close();
}

// Centres the page in the window and puts the shadow strips at its right and bottom edges. In a
// window 20000 twips wide, a page of 11906 gets left 10000 - 5953 = 4047; a page wider than the
// window starts at 0. It overwrites m_left and m_top, so an offset from scrolling is lost.
void frmPreview::PlacePage()
{
    const QRect outer = frameGeometry();
    const int windowWidth = tw(outer.width());
    const int windowHeight = tw(outer.height());
    const int left = m_width > windowWidth ? 0 : windowWidth / 2 - m_width / 2;
    const int top = windowHeight - 1000 >= m_height ? windowHeight / 2 - m_height / 2 - 910 : 0;
    m_left = left;
    m_top = top;
    place(picChild, m_left, m_top, m_width, m_height);
    // Offset and thickness of the shadow follow the zoom: 80 and 120 twips at 100%, 40 and 60 at
    // 50%.
    place(picture1, m_left + m_width - 20, m_top + m_zoom * 80 / 100, m_zoom * 120 / 100, m_height);
    place(Label1, m_left + m_zoom * 80 / 100, m_top + m_height, m_width, m_zoom * 90 / 100);
}

void frmPreview::UpdateScrollBars()
{
    const int areaWidth = tw(picParent->width());
    const int areaHeight = tw(picParent->height());
    const int innerWidth = tw(picParent->contentsRect().width());
    const int innerHeight = tw(picParent->contentsRect().height());
    if (m_height > areaHeight) {
        // Blocked so that a new range cannot move the page through vscPreview_Change while it is
        // being laid out.
        const QSignalBlocker quiet(vscPreview);
        vscPreview->setMinimum(0);
        // The range is the part of the page that does not fit. A4 at 200% is 33676 twips high;
        // with 12000 visible the maximum is 21676.
        vscPreview->setMaximum(scrollValue(m_height - innerHeight));
        vscPreview->setPageStep(scrollValue(m_height - areaHeight));
        vscPreview->show();
    } else {
        vscPreview->hide();
    }
    if (m_width > areaWidth) {
        const QSignalBlocker quiet(hscPreview);
        hscPreview->setMinimum(0);
        hscPreview->setMaximum(scrollValue(m_width - innerWidth));
        hscPreview->setPageStep(scrollValue(m_width - innerWidth));
        hscPreview->show();
    } else {
        hscPreview->hide();
    }
    // isHidden() gives the bar's own state, which is right even while the window itself is not on
    // screen.
    imgCorner->setVisible(!hscPreview->isHidden());
}

void frmPreview::Form_Resize()
{
    // First, because the page number and the guides below are placed from m_left and m_top.
    PlacePage();
    if (isMinimized())
        return;
    const int innerWidth = tw(width());
    const int innerHeight = tw(height());
    const int toolbarHeight = tw(picToolbar->height());
    place(picToolbar, 80, 40, innerWidth - 100, toolbarHeight);
    const QRect closeBox = twips(cmdClose);
    // 980 twips from the right edge, less the button's 900, leaves a margin of 80.
    place(cmdClose, tw(picToolbar->width()) - 980, (toolbarHeight - closeBox.height()) / 2, closeBox.width(),
          closeBox.height());
    const QRect number = twips(picPageNum);
    place(picPageNum, m_left + m_width / 2 - number.width() / 2, m_top + 100, number.width(), number.height());
    const double zoom = m_zoom / 100.0;
    const auto line = [this](QFrame *strip, int left, int top, int width, int height) {
        place(strip, left, top, width, height);
        if (auto *inner = strip->findChild<QFrame *>())
            inner->setGeometry(strip->rect());
    };
    // At 50% the right guide stands 560 * 0.5 = 280 twips inside the page. The strips are 15 twips
    // thick, one pixel at 96 dpi.
    line(picV1[0], m_left + m_width - int(zoom * m_guideRight), m_top, 15, m_height);
    line(picV1[1], m_left + int(zoom * m_guideLeft), m_top, 15, m_height);
    line(picH[0], m_left + 10, m_top + int(zoom * m_guideTop), m_width - 20, 15);
    line(picH[1], m_left + 10, m_top + m_height - int(zoom * m_guideBottom), m_width - 20, 15);
    const int tabHeight = tw(tabPreview->sizeHint().height());
    place(tabPreview, 80, innerHeight - tabHeight - 450, innerWidth - 120, tabHeight);
    // The area starts at toolbarHeight + 100, so this height makes it end at innerHeight -
    // tabHeight - 450, exactly where the tab bar begins; change these numbers together. A changed
    // size sends a resize event to picParent and so brings picParent_Resize into play.
    place(picParent, 80, toolbarHeight + 100, innerWidth - 120, innerHeight - tabHeight - toolbarHeight - 550);
}

void frmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picParent && event->type() == QEvent::Resize)
        ui::guarded(this, [this] { picParent_Resize(); });
    return QDialog::eventFilter(watched, event);
}

// May enlarge the window, which runs Form_Resize and can lead back here; it ends because the
// window then has its minimum size.
void frmPreview::picParent_Resize()
{
    if (width() < minimumWidth() || height() < minimumHeight())
        resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
    const QRect inner = picParent->contentsRect();
    const int innerLeft = tw(inner.x()), innerTop = tw(inner.y());
    const int innerWidth = tw(inner.width()), innerHeight = tw(inner.height());
    const int vWidth = tw(vscPreview->sizeHint().width());
    const int hHeight = tw(hscPreview->sizeHint().height());
    // The height leaves room for the horizontal bar, and imgCorner fills the corner where the two
    // would meet.
    place(vscPreview, innerLeft + innerWidth - vWidth, innerTop + 20, vWidth, innerHeight - hHeight);
    place(hscPreview, 20, innerHeight - hHeight, innerWidth - vWidth, hHeight);
    imgCorner->move(vscPreview->x(), hscPreview->y());
    UpdateScrollBars();
}

void frmPreview::PictureShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor and lays the window out again on every way out, an
    // exception included. Qt stacks override cursors, so each one set must be restored.
    struct Restore
    {
        frmPreview *window;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            window->Form_Resize();
        }
    } restore{this};
    // Always computed from the full page size, so rounding does not add up over several zoom
    // steps. Both sizes must be set before UpdateScrollBars and PlacePage, which read them.
    m_height = int(std::lround(m_zoom / 100.0 * m_pageHeight));
    m_width = int(std::lround(m_zoom / 100.0 * m_pageWidth));
    place(picChild, m_left, m_top, m_width, m_height);
    UpdateScrollBars();
    PlacePage();
}

void frmPreview::showPage(int page)
{
    Form_Resize();
    vscPreview->setValue(0);
    hscPreview->setValue(0);
    // When a tab was clicked this runs Slider1_Change, which finds the tab already at this page
    // and only updates the label and buttons. Coming from Slider1_Change the value is already set,
    // so no signal follows.
    Slider1->setValue(page);
    // A page out of range leaves the picture as it is.
    if (page >= 1 && page <= pageCount())
        picChild->setPixmap(QPixmap::fromImage(pageImage(page - 1)));
    PictureShow();
}

void frmPreview::tabPreview_Click()
{
    showPage(tabPage());
}

void frmPreview::Slider1_Change()
{
    const int value = Slider1->value();
    // Differs when the slider or a button moved, not when a tab was clicked. For page 120 of 200
    // with tabs 1 to 50, tabsAbout moves the tabs to 95 to 144 and the index becomes 25.
    if (tabPage() != value) {
        tabsAbout(value);
        {
            // Unblocked, the new tab would run tabPreview_Click and show the page a second time.
            const QSignalBlocker quiet(tabPreview);
            tabPreview->setCurrentIndex(value - m_firstTab);
        }
        showPage(value);
        PlacePage();
    }
    Label2->setText(QStringLiteral("Page %1 of %2").arg(value).arg(Slider1->maximum()));
    cmdStart->setEnabled(value != 1);
    cmdPrevious->setEnabled(value != 1);
    cmdNext->setEnabled(value != Slider1->maximum());
    cmdEnd->setEnabled(value != Slider1->maximum());
}

void frmPreview::cmdStart_Click()
{
    // The navigation buttons only move the slider; Slider1_Change does the rest.
    Slider1->setValue(1);
}

void frmPreview::cmdPrevious_Click()
{
    if (Slider1->value() != 1)
        Slider1->setValue(Slider1->value() - 1);
}

void frmPreview::cmdNext_Click()
{
    if (Slider1->value() != Slider1->maximum())
        Slider1->setValue(Slider1->value() + 1);
}

void frmPreview::cmdEnd_Click()
{
    Slider1->setValue(Slider1->maximum());
}

void frmPreview::cmdClose_Click()
{
    close();
}

void frmPreview::cboPercent_Click()
{
    if (!m_loading && cboPercent->currentIndex() >= 0) {
        vscPreview->setValue(0);
        hscPreview->setValue(0);
        QString text = cboPercent->currentText();
        // Takes off the percent sign, since toInt() gives 0 for "150%".
        text.chop(1);
        m_zoom = qint16(text.toInt());
        PictureShow();
    }
    Form_Resize();
}

// The list runs downwards, so a larger zoom is the entry before: from 100% at index 10 to 110% at
// index 9. Nothing happens at 200% or with no entry chosen. Changing the index runs
// cboPercent_Click, which lays the page out.
void frmPreview::ZoomIn()
{
    const int at = cboPercent->currentIndex();
    if (at <= 0)
        return;
    m_zoom = qint16(m_zoom + ZoomStep);
    cboPercent->setCurrentIndex(at - 1);
}

void frmPreview::ZoomOut()
{
    const int at = cboPercent->currentIndex();
    // Stops at the last entry, 30%, and while the list has no current entry.
    if (at < 0 || at >= cboPercent->count() - 1)
        return;
    m_zoom = qint16(m_zoom - ZoomStep);
    cboPercent->setCurrentIndex(at + 1);
}

// Moves the widgets directly instead of calling Form_Resize, whose PlacePage would centre the page
// again and undo the scrolling. A value of 3000 puts the page's top at -3000 twips and, at 100%,
// the top guide at -2560.
void frmPreview::vscPreview_Change(int value)
{
    const double zoom = m_zoom / 100.0;
    m_top = -value;
    place(picChild, m_left, m_top, m_width, m_height);
    picture1->move(picture1->x(), px(m_top + zoom * 80));
    picH[0]->move(picH[0]->x(), px(m_top + zoom * m_guideTop));
    picH[1]->move(picH[1]->x(), px(m_top + m_height - zoom * m_guideBottom));
    picPageNum->move(picPageNum->x(), px(m_top + 100));
    picV1[0]->move(picV1[0]->x(), px(m_top));
    picV1[1]->move(picV1[1]->x(), px(m_top));
}

void frmPreview::hscPreview_Change(int value)
{
    const double zoom = m_zoom / 100.0;
    // As with vertical scrolling, the offset is the negative value, and the guides keep their
    // zoomed distances from the page's edges.
    m_left = -value;
    place(picChild, m_left, m_top, m_width, m_height);
    Label1->move(px(m_left + zoom * 80), Label1->y());
    picV1[1]->move(px(m_left + zoom * m_guideLeft), picV1[1]->y());
    picV1[0]->move(px(m_left + m_width - zoom * m_guideRight), picV1[0]->y());
    picH[0]->move(px(m_left), picH[0]->y());
    picH[1]->move(px(m_left), picH[1]->y());
    picPageNum->move(px(m_left + m_width / 2) - picPageNum->width() / 2, picPageNum->y());
}

void frmPreview::keyPressEvent(QKeyEvent *event)
{
    // Plus and minus zoom only from the numeric keypad; the main keys go on to QDialog.
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Plus:
        if (keypad) {
            ui::guarded(this, [this] { ZoomIn(); PlacePage(); });
            return;
        }
        break;
    case Qt::Key_Minus:
        if (keypad) {
            ui::guarded(this, [this] { ZoomOut(); PlacePage(); });
            return;
        }
        break;
    case Qt::Key_PageUp:
        // Page Up and Page Down go to the top and bottom of the page shown; they do not turn
        // pages.
        vscPreview->setValue(vscPreview->minimum());
        return;
    case Qt::Key_PageDown:
        vscPreview->setValue(vscPreview->maximum());
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void frmPreview::btnPreview_Click(int index)
{
    switch (index) {
    case 0: Print(); break;
    case 1: ZoomIn(); break;
    case 2: ZoomOut(); break;
    default: break;
    }
}

// Print: the result printed for real by the print mode's path, then released when verified
// and audited. The window stays open when nothing was printed or the release failed.
void frmPreview::Print()
{
    // Set before printing because a message box takes the activation, and changeEvent would
    // otherwise close the preview under it. Done clears the flag on every way out, an exception
    // included.
    m_printing = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_printing};
    // The values are matched by position, so their order must follow the fields of PreviewKeys.
    const printing::PreviewKeys keys{txtReqNum->text(),  txtHospNum->text(), txtRevID->text(),  txtgtpe->text(),
                                     txtReqStat->text(), txtUserid->text(),  txtrevType->text()};
    if (printing::printFromPreview(keys, core::state().ris.RisResultPrintMode))
        close();
}

// Prints the preview's own canvases on the current printer, each copy as a separate job. A printer
// that cannot be had ends the whole run; one that refuses to start a job loses only that copy, and
// the next is still tried.
void frmPreview::PrintPreviewPages()
{
    printing::PrinterPort &port = printing::printers();
    std::unique_ptr<QPrinter> printer = port.printer(port.currentPrinter());
    if (!printer) {
        ui::msgBox(Mod_PrintView::printerErrorText(), ui::Ok, QStringLiteral("Printer Error"));
        return;
    }
    const int copies = printer->copyCount();
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1)
            printer = port.printer(port.currentPrinter());
        if (!printer) {
            ui::msgBox(Mod_PrintView::printerErrorText(), ui::Ok, QStringLiteral("Printer Error"));
            return;
        }
        // The loop makes the copies itself. Left at 3, the printer's own count would turn three
        // jobs into nine copies.
        printer->setCopyCount(1);
        QPainter painter;
        if (!painter.begin(printer.get())) {
            ui::msgBox(QStringLiteral("The printer did not accept the pages."), ui::Ok,
                       QStringLiteral("Preview - Printing"));
            continue;
        }
        // Printer dots per twip: at 600 dpi 600 / 1440 = 0.4167, so the A4 width of 11906 twips
        // becomes about 4961 dots.
        const double scale = printer->resolution() / 1440.0;
        for (int page = 0; page < m_pageCount; ++page) {
            if (page > 0)
                printer->newPage();
            // The screen-sized canvas is stretched to the paper. Going through pageImage keeps
            // only a few canvases in memory, however long the result is.
            painter.drawImage(QRectF(0, 0, m_pageWidth * scale, m_pageHeight * scale), pageImage(page));
        }
        painter.end();
    }
}
