#ifndef GFRAME_H
#define GFRAME_H

#include "gbwidgets_global.h"

#include <QWidget>

// A white panel with rounded corners and a grey shadow.
class GBWIDGETS_EXPORT GFrame : public QWidget
{
    Q_OBJECT

public:
    explicit GFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // GFRAME_H
