#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <deque>
#include <functional>
#include <utility>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolButton;

// "Print Result": the preview of the system's own result pages. The page engine sizes the
// page, hands the window the number of pages and how to draw one (setPages) and shows it
// modeless; the user zooms, scrolls and turns the pages, and Print prints the result for real
// through the print path of the department's print mode, releases a verified result and writes
// the audit record. The result window fills the hidden key boxes before the engine runs.
//
// A page is drawn on a canvas of the screen's resolution when it is shown, and only the last few
// canvases drawn are kept: the window's memory does not grow with the number of pages.
//
// Every position and size is in twips, converted once from the screen's resolution. The window
// closes when another window of the program becomes the active one, but not for the messages
// and dialogs its own Print opens; closing lets go of the pages, their drawing and every tab but
// "Page 1".
class frmPreview : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);
    ~frmPreview() override;

    void Form_Load() override;

    // The key boxes, hidden: what Print reads back.
    QLineEdit *txtReqNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtRevID = nullptr;
    QLineEdit *txtgtpe = nullptr;
    QLineEdit *txtReqStat = nullptr;
    QLineEdit *txtUserid = nullptr;
    QLineEdit *txtrevType = nullptr;

    // The page's size in twips (drawn pages are let go), the page image the same, then the
    // window laid out.
    void SizePreview(int widthTwips, int heightTwips);
    // Draws page n (from 1) on a painter of a blank canvas of the page's size.
    using PageDrawer = std::function<void(int page, QPainter &painter)>;
    // The pages to show: `count` of them (at least one), each drawn by `draw` when it is asked
    // for (blank without it); a tab "Page n" each, or, past fifty pages, fifty tabs named for the
    // pages about the one shown.
    void setPages(int count, PageDrawer draw);
    // Draws page n (from 1) as the window shows it, on any painter of the page's size.
    void drawPage(int page, QPainter &painter) const
    {
        if (m_draw)
            m_draw(page, painter);
    }
    // Shows the current page at the current zoom.
    void PictureShow();
    // Prints the pages as the window draws them, each copy of the printer's copy count a job of
    // its own. No control offers it.
    void PrintPreviewPages();

    // Page index+1 as the window shows it, drawn now unless it is among the last few drawn.
    const QImage &pageImage(int index);
    int pageCount() const { return m_pageCount; }
    // How many drawn canvases the window holds.
    int drawnPageCount() const { return int(m_drawn.size()); }
    // A blank canvas of the page's size at the screen's resolution (null when memory is short).
    QImage blankPage() const;
    // Back to one blank page and the one tab, the drawing let go.
    void ClearPages();
    // The pages are drawn: a preview already on screen shows them at once.
    void showPages();

    // What the tests and the engine read of the window.
    int zoom() const { return m_zoom; }
    int twipsPerPixel() const { return m_twipsPerPixel; }

    // The toolbar's commands.
    void btnPreview_Click(int index);
    void ZoomIn();
    void ZoomOut();
    void cmdStart_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdEnd_Click();
    void cmdClose_Click();

    // The controls, under the names the department knows them by.
    std::array<QPushButton *, 3> btnPreview{};
    QComboBox *cboPercent = nullptr;
    QScrollBar *Slider1 = nullptr;
    QToolButton *cmdStart = nullptr;
    QToolButton *cmdPrevious = nullptr;
    QToolButton *cmdNext = nullptr;
    QToolButton *cmdEnd = nullptr;
    QPushButton *cmdClose = nullptr;
    QTabBar *tabPreview = nullptr;
    QFrame *picParent = nullptr;
    QLabel *picChild = nullptr;
    QScrollBar *vscPreview = nullptr;
    QScrollBar *hscPreview = nullptr;
    QLabel *imgCorner = nullptr;
    QFrame *picPageNum = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *picture1 = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QFrame *, 2> picV1{};
    std::array<QFrame *, 2> picH{};
    QWidget *picToolbar = nullptr;
    QWidget *Picture2 = nullptr;

    // A widget's geometry in twips, relative to its parent.
    QRect twips(const QWidget *widget) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    int px(double twips) const;
    int tw(int pixels) const;
    void place(QWidget *widget, int left, int top, int width, int height) const;

    void Form_Activate();
    void Form_Resize();
    void picParent_Resize();
    void PlacePage();
    void UpdateScrollBars();
    void showPage(int page);
    // The page of the tab chosen; the tabs named for the pages about `page` when it has none.
    int tabPage() const;
    void tabsAbout(int page);
    void tabPreview_Click();
    void Slider1_Change();
    void cboPercent_Click();
    void vscPreview_Change(int value);
    void hscPreview_Change(int value);
    void Print();

    int m_pageCount = 1;
    // The page of the first tab.
    int m_firstTab = 1;
    PageDrawer m_draw;
    // The canvases drawn last, the newest first, each with its page number.
    std::deque<std::pair<int, QImage>> m_drawn;
    int m_twipsPerPixel = 15;
    // The page size of the canvases, twips.
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    // The page image: left, top, width and height (L, T, W, H), twips.
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    qint16 m_zoom = 100;
    bool m_loading = false;
    bool m_printing = false;
    // The margin guides' distances from the page's edges at 100 %.
    int m_guideLeft = 320, m_guideRight = 560, m_guideTop = 440, m_guideBottom = 600;
};
