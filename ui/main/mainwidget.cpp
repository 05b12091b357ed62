#include "mainwidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

QIcon bellIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(93, 162, 62));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 28, 28);
    return QIcon(pixmap);
}

} // namespace

MainWidget::MainWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget"));
    setWindowTitle(QStringLiteral("Gigbell"));
    setWindowIcon(bellIcon());
    resize(400, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Gigbell ") + QCoreApplication::applicationVersion(), this));
    auto *exitButton = new QPushButton(tr("Exit"), this);
    exitButton->setObjectName(QStringLiteral("btnExit"));
    layout->addWidget(exitButton);
    connect(exitButton, &QPushButton::clicked, this, &MainWidget::exitProgram);

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(bellIcon(), this);
        auto *menu = new QMenu(this);
        menu->addAction(tr("Show"), this, [this] { showNormal(); activateWindow(); });
        menu->addAction(tr("Exit"), this, &MainWidget::exitProgram);
        m_tray->setContextMenu(menu);
        m_tray->setToolTip(QStringLiteral("Gigbell"));
        m_tray->show();
    }
}

void MainWidget::exitProgram()
{
    // quit() would first ask the windows to close, and this one refuses
    // (it hides to the tray), so the program would never end
    QCoreApplication::exit(0);
}

void MainWidget::closeEvent(QCloseEvent *event)
{
    // the program lives on in the tray; only "Exit" ends it
    event->ignore();
    hide();
}
