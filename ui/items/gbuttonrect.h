#ifndef GBUTTONRECT_H
#define GBUTTONRECT_H

#include <QFrame>
#include <QPixmap>

namespace Ui {
class GButtonRect;
}

// A white rounded button of an optional icon and a caption, shown above the
// project list ("Mark all", "back to projects list"). Reached with Tab and
// pressed with Space or Enter as with a click.
class GButtonRect : public QFrame
{
    Q_OBJECT

public:
    explicit GButtonRect(QWidget *parent = nullptr);
    ~GButtonRect() override;

    void setText(QString text);
    void setPixmap(QPixmap pixmap);
    QString text() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Ui::GButtonRect *ui;
};

#endif // GBUTTONRECT_H
