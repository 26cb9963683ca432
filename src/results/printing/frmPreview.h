#pragma once
#include <QDialog>
#include <QImage>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// The result preview: the pages the page engine drew, one under another, and the hidden key
// boxes of the printed result. It stands in for the full preview window, which adds its own
// commands; the page engine and its callers use only what is here.
class frmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);

    // The key boxes, hidden: what the preview's printing reads back.
    QLineEdit *txtReqNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtRevID = nullptr;
    QLineEdit *txtgtpe = nullptr;
    QLineEdit *txtReqStat = nullptr;
    QLineEdit *txtUserid = nullptr;
    QLineEdit *txtrevType = nullptr;

    // The page canvases at the screen's resolution; page 1 always exists.
    std::vector<QLabel *> picPreview;
    // Every page canvas gets the paper's size, in twips; drawn pages are cleared.
    void SizePreview(int widthTwips, int heightTwips);
    // Adds the canvas of page n (nothing below 2, or for a page already there).
    void AddPage(int page);
    // Removes every page but the first and clears it.
    void ClearPages();
    QImage &pageImage(int index) { return m_pages[std::size_t(index)]; }
    int pageCount() const { return int(m_pages.size()); }
    // Puts the drawn pages on the canvases.
    void showPages();

private:
    QImage blankPage() const;
    std::vector<QImage> m_pages;
    QSize m_pageSize;
    QVBoxLayout *m_column = nullptr;
};
