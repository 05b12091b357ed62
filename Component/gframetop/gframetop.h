#ifndef GFRAMETOP_H
#define GFRAMETOP_H

#include "gbwidgets_global.h"

#include <QFrame>

// A header strip with a light vertical gradient and a grey bottom line.
class GBWIDGETS_EXPORT GFrameTop : public QFrame
{
    Q_OBJECT

public:
    explicit GFrameTop(QWidget *parent = nullptr);
};

#endif // GFRAMETOP_H
