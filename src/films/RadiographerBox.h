#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

namespace films {

// The radiographer of a film window: a code box and the name beside it. Enter in the code box
// opens "Search Radiographer" with the trimmed code, for the window the indicator names (empty:
// the film inventory window), whose pick lands back in this box and label; every change of the
// code is kept in `radTech`, the window's radiographer.
class RadiographerBox : public QWidget
{
    Q_OBJECT
public:
    RadiographerBox(QString &radTech, const QString &indicator, QWidget *parent);

    QLineEdit *txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString &m_radTech;
    QString m_indicator;
};

} // namespace films
