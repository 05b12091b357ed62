#ifndef ABOUT_H
#define ABOUT_H

#include <QDialog>

namespace Ui {
class About;
}

// The about box: logo, name and version, and a link to the marketplace.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::About *ui;
};

#endif // ABOUT_H
