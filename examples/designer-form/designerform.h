#ifndef DESIGNERFORM_H
#define DESIGNERFORM_H

#include "ui_designerform.h"

#include <gtoolmessage.h>

#include <QWidget>

// The form from designerform.ui; the play button shows a news pop-up.
class DesignerForm : public QWidget
{
    Q_OBJECT

public:
    explicit DesignerForm(QWidget *parent = nullptr);

private slots:
    void showNews(bool paused);

private:
    Ui::DesignerForm m_ui;
    GToolMessage m_news;
};

#endif // DESIGNERFORM_H
