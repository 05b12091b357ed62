#ifndef GLOGINEDIT_H
#define GLOGINEDIT_H

#include "gbwidgets_global.h"

#include <QLineEdit>

class QLabel;

// A login field with a person icon at its left edge and a "failed" look.
class GBWIDGETS_EXPORT GLoginEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit GLoginEdit(QWidget *parent = nullptr);

    void setFailed(bool failed);
    bool isFailed() const { return m_failed; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_icon;
    bool m_failed = false;
};

#endif // GLOGINEDIT_H
