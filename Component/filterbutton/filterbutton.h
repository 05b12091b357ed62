#ifndef FILTERBUTTON_H
#define FILTERBUTTON_H

#include "gbwidgets_global.h"

#include <QWidget>

class QLabel;

// The "Filter" button with an on/off switch inside it. Reached with Tab (a
// click leaves the focus where it is), Space flips the switch as a click on
// it does and Enter opens the filter as a click on the caption does.
class GBWIDGETS_EXPORT GFilterButton : public QWidget
{
    Q_OBJECT

public:
    enum Type { FilterOn = 0, FilterOff = 1 };
    Q_ENUM(Type)

    explicit GFilterButton(bool on, QWidget *parent = nullptr);
    // what a form's generated code calls: switched on, like a new filter
    explicit GFilterButton(QWidget *parent = nullptr);

    void setType(GFilterButton::Type type);
    Type type() const { return m_type; }
    QLabel *captionLabel() const { return m_caption; }
    QLabel *switchLabel() const { return m_switch; }

signals:
    void clicked();
    void clicked_switch(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showType();

    QLabel *m_caption;
    QLabel *m_switch;
    Type m_type;
};

#endif // FILTERBUTTON_H
