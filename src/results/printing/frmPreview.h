#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolButton;

// "Print Result": the preview of the system's own result pages. The page engine sizes the
// canvases, draws each page on its canvas (AddPage for every page after the first) and shows the
// window modeless; the user zooms, scrolls and turns the pages, and Print prints the result for
// real through the print path of the department's print mode, releases a verified result and
// writes the audit record. The result window fills the hidden key boxes before the engine runs.
//
// Every position and size is in twips, converted once from the screen's resolution. The window
// closes when another window of the program becomes the active one, but not for the messages
// and dialogs its own Print opens; closing drops every canvas but the first and every tab but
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

    // Every canvas at 0, 0 with the page's size in twips (drawn pages are cleared), the page
    // image the same, then the window laid out.
    void SizePreview(int widthTwips, int heightTwips);
    // Adds canvas n-1 and the tab "Page n" for a page n of 2 or more not there yet.
    void AddPage(int page);
    // Shows the current page at the current zoom.
    void PictureShow();
    // Prints the drawn pages as they are, each copy of the printer's copy count a job of its own.
    // No control offers it.
    void PrintPreviewPages();

    // The page canvases, page n on canvas n-1, at the screen's resolution.
    QImage &pageImage(int index) { return picPreview[std::size_t(index)]; }
    int pageCount() const { return int(picPreview.size()); }
    // Back to one empty canvas and the one tab.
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
    QImage blankPage() const;

    void Form_Activate();
    void Form_Resize();
    void picParent_Resize();
    void PlacePage();
    void UpdateScrollBars();
    void showPage(int page);
    void tabPreview_Click();
    void Slider1_Change();
    void cboPercent_Click();
    void vscPreview_Change(int value);
    void hscPreview_Change(int value);
    void Print();

    std::vector<QImage> picPreview;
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
