#ifndef HEADERPILLS_H
#define HEADERPILLS_H

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QWidget>

// The header's pills (the login, "Settings", "Exit") have least widths in
// the form. A layout takes such a width as the pill's whole minimum, so a
// text wider than it (a long login, a translation, a stand-in font wider
// than the design's, a scaled screen) was cut. This keeps each pill at least
// as wide as its text needs, and at its form's width when that is more.
class HeaderPills : public QObject
{
    Q_OBJECT

public:
    // the pills' least widths are read from them as the form left them
    HeaderPills(QWidget *row, const QList<QWidget *> &pills, QObject *parent = nullptr);

    // each pill's minimum width: its form's, or what its contents need
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_row;
    QList<QPair<QPointer<QWidget>, int>> m_pills;
};

#endif // HEADERPILLS_H
