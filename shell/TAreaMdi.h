#pragma once
// The main window's client area: the product colour with the logo centred behind the child
// windows.
#include <QMdiArea>

class TAreaMdi : public QMdiArea {
    Q_OBJECT
public:
    explicit TAreaMdi(QWidget* parent = nullptr);
    // Where the logo is drawn (553 x 200, centred in the area).
    QRect AreaLogo() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QPixmap FLogo;
};
