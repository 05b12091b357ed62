#ifndef PROJECTSEARCHFIELD_H
#define PROJECTSEARCHFIELD_H

#include <QLineEdit>
#include <QTimer>

// The search field above the project list: what the user types is searched
// for once the typing pauses (or at Enter); Esc empties it and asks to go
// back to the list.
class ProjectSearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ProjectSearchField(QWidget *parent = nullptr);

signals:
    void searchRequested(const QString &terms);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTimer m_pause;
};

#endif // PROJECTSEARCHFIELD_H
