#ifndef MAINWIDGET_H
#define MAINWIDGET_H

#include <QWidget>

class QSystemTrayIcon;

// The main window. For now a plain window with its tray presence, from which
// the program is ended; the project and message views join it later.
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainWidget(QWidget *parent = nullptr);

public slots:
    void exitProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QSystemTrayIcon *m_tray = nullptr;
};

#endif // MAINWIDGET_H
