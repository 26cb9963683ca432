/*
 * Shows report pages in a scrolling column and keeps the page number, buttons and zoom in step
 * with it. A canvas paints the pages in view and then calls back, which queues a zero-delay timer;
 * the timer lays out a short slice of the run, enlarges the canvas and queues the next slice until
 * the run has finished or failed. Jumping past the pages at hand lays out the missing ones at
 * once. The canvas holds a bare pointer to the document, which the widget keeps alive.
 */
#include "platform/report/PreviewWidget.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace report {

namespace {
constexpr int Gap = 12;   // pixels around and between pages
// The pages not yet laid out are laid out this long at a time, so keys and clicks are answered
// in between.
constexpr qint64 SliceMs = 25;
}

// The pages one under another, each drawn only while it is in view.
class PageCanvas : public QWidget
{
public:
    // paintEvent fills the whole exposed area itself, so Qt need not clear it first.
    explicit PageCanvas(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }

    // Also called with the same document to change the zoom. Null is allowed and shrinks the
    // canvas to nothing.
    void setDocument(const Document *document, qreal zoom)
    {
        m_document = document;
        m_zoom = zoom;
        setFixedSize(sizeHint());
        update();
    }
    // Called after each paint.
    void setPainted(std::function<void()> painted) { m_whenPainted = std::move(painted); }
    // Pixels per point: at 96 dots per inch and zoom 1.5 this is 2.
    qreal scale() const { return m_zoom * logicalDpiX() / 72.0; }
    QSize pagePixels() const
    {
        if (!m_document)
            return {};
        const QSizeF paper = m_document->paperSize();
        return QSize(qRound(paper.width() * scale()), qRound(paper.height() * scale()));
    }
    // Pages share one paper size, so a multiplication finds any of them. With pages 1056 pixels
    // high, page 0 starts at 12, page 1 at 1080 and page 2 at 2148.
    int pageTop(int page) const { return Gap + page * (pagePixels().height() + Gap); }
    QSize sizeHint() const override
    {
        if (!m_document)
            return QSize(0, 0);
        const QSize page = pagePixels();
        const int pages = int(m_document->pages.size());
        return QSize(page.width() + 2 * Gap, pages * (page.height() + Gap) + Gap);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        if (!m_document)
            return;
        const QSize page = pagePixels();
        for (int i = 0; i < int(m_document->pages.size()); ++i) {
            const QRect area(Gap, pageTop(i), page.width(), page.height());
            if (!area.intersects(event->rect()))
                continue;
            // The shadow goes down first, so the white paper covers all but its right and bottom
            // edges.
            painter.fillRect(area.translated(3, 3), QColor(64, 64, 64));
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.translate(area.topLeft());
            // Page texts are drawn without clipping of their own; this keeps long ones from
            // running into the gap or a neighbouring page.
            painter.setClipRect(QRect(QPoint(0, 0), page));
            paintPage(painter, m_document->pages[size_t(i)], scale());
            painter.restore();
        }
        if (m_whenPainted)
            m_whenPainted();
    }

private:
    const Document *m_document = nullptr;
    std::function<void()> m_whenPainted;
    qreal m_zoom = 1;
};

PreviewWidget::PreviewWidget(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    connectSignals();
    updateControls();
}

void PreviewWidget::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QHBoxLayout;
    cmdFirst = new QToolButton(this);
    cmdFirst->setText(QStringLiteral("|<"));
    cmdFirst->setToolTip(QStringLiteral("First page"));
    cmdPrevious = new QToolButton(this);
    cmdPrevious->setText(QStringLiteral("<"));
    cmdPrevious->setToolTip(QStringLiteral("Previous page"));
    cmdNext = new QToolButton(this);
    cmdNext->setText(QStringLiteral(">"));
    cmdNext->setToolTip(QStringLiteral("Next page"));
    cmdLast = new QToolButton(this);
    cmdLast->setText(QStringLiteral(">|"));
    cmdLast->setToolTip(QStringLiteral("Last page"));
    lblPage = new QLabel(this);
    cboZoom = new QComboBox(this);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        cboZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Entry 2 is 100%, which matches the initial m_zoom of 1. The signals are not connected yet,
    // so nothing reacts.
    cboZoom->setCurrentIndex(2);
    strip->addWidget(cmdFirst);
    strip->addWidget(cmdPrevious);
    strip->addWidget(lblPage);
    strip->addWidget(cmdNext);
    strip->addWidget(cmdLast);
    strip->addStretch();
    strip->addWidget(cboZoom);
    layout->addLayout(strip);
    scrPages = new QScrollArea(this);
    scrPages->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPages->setBackgroundRole(QPalette::Dark);
    m_canvas = new PageCanvas(scrPages);
    scrPages->setWidget(m_canvas);
    layout->addWidget(scrPages, 1);
}

void PreviewWidget::connectSignals()
{
    ui::connect(cmdFirst, &QToolButton::clicked, this, [this] { showPage(0); });
    ui::connect(cmdPrevious, &QToolButton::clicked, this, [this] { showPage(m_current - 1); });
    ui::connect(cmdNext, &QToolButton::clicked, this, [this] { showPage(m_current + 1); });
    // Which page is last is known only when the run has ended, so the rest is laid out first.
    ui::connect(cmdLast, &QToolButton::clicked, this, [this] {
        wholeDocument();
        showPage(pageCount() - 1);
    });
    ui::connect(cboZoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            setZoom(cboZoom->itemData(index).toReal());
    });
    ui::connect(scrPages->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageFromScroll(); });
    // The rest of a report is laid out once what it has is on the screen.
    m_canvas->setPainted([this] { queueLayOut(); });
}

void PreviewWidget::queueLayOut()
{
    // laidOut() is true without a run, so m_run is not null when failed() is asked. The failed()
    // test keeps later paints from starting a broken layout again.
    if (m_layOutQueued || laidOut() || m_run->failed())
        return;
    m_layOutQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, or the call at the end of layOutRest() could not queue the next
        // slice.
        m_layOutQueued = false;
        ui::guarded(this, [this] { layOutRest(); });
    });
}

void PreviewWidget::setDocument(std::shared_ptr<const Document> document)
{
    // The old run is dropped first, so laidOut() holds from here on and a document given by itself
    // counts as complete.
    m_run.reset();
    m_document = std::move(document);
    m_current = 0;
    m_canvas->setDocument(m_document.get(), m_zoom);
    scrPages->verticalScrollBar()->setValue(0);
    updateControls();
    // Sent even when the page was 0 before, because the document behind it is new.
    Q_EMIT currentPageChanged(m_current);
}

void PreviewWidget::setRun(std::shared_ptr<PagedRun> run)
{
    // The document lives as long as its run.
    std::shared_ptr<const Document> document(run, &run->document());
    setDocument(std::move(document));
    // Must follow setDocument(), which clears m_run. The controls were set there as for a complete
    // document, so they are updated again.
    m_run = std::move(run);
    updateControls();
}

bool PreviewWidget::laidOut() const
{
    return !m_run || m_run->finished();
}

const Document *PreviewWidget::wholeDocument()
{
    if (!laidOut()) {
        m_run->finish();
        pagesAdded();
    }
    return document();
}

void PreviewWidget::layOutRest()
{
    if (laidOut() || m_run->failed())
        return;
    QElapsedTimer slice;
    slice.start();
    // Shown again whatever happens: the pages laid out before a failure stay.
    struct Shown
    {
        PreviewWidget *preview;
        ~Shown() { preview->pagesAdded(); }
    } shown{this};
    // Asks for one page more than there are, so the clock is read between pages; a single slow
    // page can still outlast the slice.
    while (!m_run->finished() && slice.elapsed() < SliceMs)
        m_run->layOut(m_run->document().pages.size() + 1);
    queueLayOut();
}

// `pages` is a count, not an index: to show page index 4, showPage() asks for 5.
void PreviewWidget::layOutUntil(int pages)
{
    if (laidOut() || pages <= pageCount())
        return;
    m_run->layOut(size_t(pages));
    pagesAdded();
}

void PreviewWidget::pagesAdded()
{
    // Taller now; the pages on the screen are painted again only once the count is known.
    m_canvas->setFixedSize(m_canvas->sizeHint());
    // Page counts inside the pages were drawn as an ellipsis until now.
    if (laidOut())
        m_canvas->update();
    updateControls();
}

int PreviewWidget::pageCount() const
{
    return m_document ? int(m_document->pages.size()) : 0;
}

// The scroll position that leaves one gap visible above the page: 2136 for a page starting at
// 2148.
int PreviewWidget::pageTop(int page) const
{
    return m_canvas->pageTop(page) - Gap;
}

void PreviewWidget::showPage(int page)
{
    layOutUntil(page + 1);
    if (pageCount() == 0)
        return;
    // Next on the last page and Previous on the first end up here out of range and stay where they
    // are.
    page = std::clamp(page, 0, pageCount() - 1);
    const bool changed = page != m_current;
    m_current = page;
    // The scroll position follows; its own signal must not move the page back.
    const QSignalBlocker blocker(scrPages->verticalScrollBar());
    scrPages->verticalScrollBar()->setValue(pageTop(page));
    m_canvas->update();
    updateControls();
    if (changed)
        Q_EMIT currentPageChanged(m_current);
}

QSize PreviewWidget::sizeHint() const
{
    // A letter page, 8.5 by 11 inches, in points.
    const QSizeF letter(612, 792);
    const qreal scale = m_zoom * logicalDpiX() / 72.0;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrPages);
    const int frame = 2 * scrPages->frameWidth();
    // Item 0 is the button strip, so buildUi() must add it to the layout first.
    const QSize strip = layout()->itemAt(0)->sizeHint();
    return QSize(std::max(qRound(letter.width() * scale) + 2 * Gap + bar + frame, strip.width()),
                 strip.height() + layout()->spacing() + qRound(letter.height() * scale) + 2 * Gap + frame);
}

void PreviewWidget::setZoom(qreal zoom)
{
    zoom = std::clamp<qreal>(zoom, 0.1, 8);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // Resizing the canvas can move the scroll bar, and updatePageFromScroll() would then change
    // m_current.
    const int page = m_current;
    m_zoom = zoom;
    m_canvas->setDocument(m_document.get(), m_zoom);
    // A zoom outside the list, such as 1.1, finds no entry and leaves the box as it was.
    const int index = cboZoom->findData(zoom);
    if (index >= 0 && index != cboZoom->currentIndex()) {
        const QSignalBlocker blocker(cboZoom);
        cboZoom->setCurrentIndex(index);
    }
    showPage(page);
}

void PreviewWidget::updatePageFromScroll()
{
    if (pageCount() == 0)
        return;
    const int pageHeight = m_canvas->pagePixels().height() + Gap;
    // The current page is the one a third of the way down the view. With 1068 pixels per page and
    // gap, a scroll value of 2000 and a view 900 high, 2300 / 1068 gives index 2, shown as page 3.
    const int middle = scrPages->verticalScrollBar()->value() + scrPages->viewport()->height() / 3;
    const int page = std::clamp(pageHeight > 0 ? middle / pageHeight : 0, 0, pageCount() - 1);
    if (page != m_current) {
        m_current = page;
        updateControls();
        Q_EMIT currentPageChanged(m_current);
    }
}

void PreviewWidget::updateControls()
{
    const int count = pageCount();
    // Until the last page is laid out the count is not known.
    const QString of = laidOut() ? QString::number(count) : QString(QChar(0x2026));
    lblPage->setText(count == 0 ? QString() : QStringLiteral("Page %1 of %2").arg(m_current + 1).arg(of));
    cmdFirst->setEnabled(m_current > 0);
    cmdPrevious->setEnabled(m_current > 0);
    // Stays enabled on the last page at hand while the run goes on, since more pages may follow.
    cmdNext->setEnabled(m_current + 1 < count || !laidOut());
    cmdLast->setEnabled(m_current + 1 < count || !laidOut());
}

} // namespace report
