#include "designerform.h"

#include <gtoolmessageitem.h>

DesignerForm::DesignerForm(QWidget *parent)
    : QWidget(parent)
    , m_news(GToolMessage::ProjectMessage)
{
    m_ui.setupUi(this);
    // the label fades its text into the colour behind it
    const QColor behind = palette().color(QPalette::Window);
    m_ui.gmagicklabel->setBackground(behind.red(), behind.green(), behind.blue());
    m_ui.gmagicklabel->setText(tr("A caption too long for its place fades out at its right edge instead of being cut off"));
    connect(m_ui.gplaypause, &GPlayPause::clicked, this, &DesignerForm::showNews);
    connect(m_ui.gtopmenu, &GTopMenu::changeType, this, [this](GTopMenu::Type type) {
        if (type == GTopMenu::PrivateMessages)
            m_ui.gleftmenu->loadPrivateMessage();
        else
            m_ui.gleftmenu->loadProjects(m_ui.gfilterbutton->type() == GFilterButton::FilterOn);
    });
}

void DesignerForm::showNews(bool paused)
{
    if (paused)
        return;
    GToolMessageItem item;
    item.id = 1;
    item.title = tr("A new project");
    item.text = tr("Shown by <b>GToolMessage</b>; it fades out by itself.");
    m_news.addItem(item);
    m_news.loadItem(m_news.currentIndex() < 0 ? 0 : m_news.currentIndex());
    // beside the form, where a program would put it at a corner of the screen
    m_news.move(frameGeometry().topRight() + QPoint(12, 0));
    m_news.startShow();
}
