#include "projectsearchfield.h"

#include <QKeyEvent>

ProjectSearchField::ProjectSearchField(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("projectSearch"));
    setPlaceholderText(tr("Search every project seen (Ctrl+F)"));
    setClearButtonEnabled(true);
    setMinimumWidth(220);
    setStyleSheet(QStringLiteral("QLineEdit#projectSearch { border: 1px solid #8f8f91; border-radius: 2px; "
                                 "padding: 2px 6px; background: white; font-family: \"Trebuchet MS\"; font-size: 9pt; }"
                                 "QLineEdit#projectSearch:focus { border: 1px solid #5da23e; }"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(300);
    connect(&m_pause, &QTimer::timeout, this, [this] { emit searchRequested(text()); });
    connect(this, &QLineEdit::textEdited, this, [this] { m_pause.start(); });
}

void ProjectSearchField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_pause.stop();
        clear();
        emit cancelled();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_pause.stop();
        emit searchRequested(text());
        return;
    }
    QLineEdit::keyPressEvent(event);
}
