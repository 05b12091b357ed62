/*
 * Declares the password field with its show/hide toggle and failed look; the toggle button is
 * exposed so callers can show or style it.
 */
#ifndef GPASSEDIT_H
#define GPASSEDIT_H

#include "gbwidgets_global.h"

#include <QLineEdit>

class QToolButton;

// A password field with a "failed" look and a show/hide toggle (hidden).
class GBWIDGETS_EXPORT GPassEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit GPassEdit(QWidget *parent = nullptr);

    void setFailed(bool failed);
    bool isFailed() const { return m_failed; }
    bool isTextHidden() const { return m_hidden; }
    QToolButton *toggleButton() const { return m_button; }

public slots:
    void on_btnSetPass_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *m_button;
    // True while the text is masked; starts true to match the Password echo mode set in the
    // constructor.
    bool m_hidden = true;
    bool m_failed = false;
};

#endif // GPASSEDIT_H
