#ifndef STATUSWIDGET_H
#define STATUSWIDGET_H

#include <QDateTime>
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

    // What the tool tip tells besides the state: when the last update
    // succeeded, when the next is due (invalid: none is planned) and why the
    // last one failed (empty: it did not).
    void setLastSuccess(const QDateTime &time);
    void setNextUpdate(const QDateTime &time);
    void setFailure(const QString &reason);
    QString failure() const { return m_failure; }
    // the last update failed, and none has succeeded since
    bool isDisconnected() const { return !m_failure.isEmpty(); }

private:
    void updateToolTip();
    static QString timeText(const QDateTime &time);

    QLabel *m_indicator;
    QLabel *m_text;
    int m_status = 2;
    QDateTime m_lastSuccess;
    QDateTime m_nextUpdate;
    QString m_failure;
};

#endif // STATUSWIDGET_H
