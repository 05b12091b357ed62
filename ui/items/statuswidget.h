#ifndef STATUSWIDGET_H
#define STATUSWIDGET_H

#include <QWidget>

class QLabel;

// The connection indicator of the status bar: a coloured dot and a word.
// 0 "Connect" (green), 1 "Connecting" (yellow), 2 "Connecting missing" (red).
class StatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StatusWidget(QWidget *parent = nullptr);

    void setStatus(int status);
    int status() const { return m_status; }
    QString text() const;

private:
    QLabel *m_indicator;
    QLabel *m_text;
    int m_status = 2;
};

#endif // STATUSWIDGET_H
