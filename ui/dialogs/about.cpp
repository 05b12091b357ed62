/*
 * Builds the about box from its form, puts the configured site into the link label and appends the
 * application version to the form's version text. The label neither opens links nor takes text
 * interaction, so a mouse release on it reaches eventFilter, which opens the site's root page and
 * returns false so the label still gets the event.
 */
#include "about.h"
#include "ui_about.h"

#include "appconstants.h"

#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

About::About(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::About)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/image/image/app_icon_32.png")));
    ui->lbCopirating->installEventFilter(this);
    // the shown host is the configured one; the filter opens it, not the label
    ui->lbCopirating->setOpenExternalLinks(false);
    ui->lbCopirating->setTextInteractionFlags(Qt::NoTextInteraction);
    // The link target is siteAddress() and the shown text is siteHost(), both HTML-escaped before
    // they go into the markup.
    ui->lbCopirating->setText(QStringLiteral("<a href=\"%1\" style=\"color:#53963a;\">%2</a>")
                                  .arg(siteAddress().toHtmlEscaped(), siteHost().toHtmlEscaped()));
    ui->lbVersion->setText(ui->lbVersion->text() + QCoreApplication::applicationVersion());
    adjustSize();
}

About::~About()
{
    delete ui;
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lbCopirating && event->type() == QEvent::MouseButtonRelease)
        QDesktopServices::openUrl(QUrl(siteUrl(QStringLiteral("/"))));
    return false;
}
