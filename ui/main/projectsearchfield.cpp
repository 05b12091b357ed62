#include "projectsearchfield.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// a grey disc with a white cross, drawn here: the style's own clear icon is
// looked up in the desktop's icon themes, which costs the start a good
// part of its time
QIcon clearIcon()
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xa0, 0xa0, 0xa0));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

ProjectSearchField::ProjectSearchField(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("projectSearch"));
    setPlaceholderText(tr("Search every project seen (Ctrl+F)"));
    // empties the field as Esc does, shown only while there is text
    auto *clearAction = addAction(clearIcon(), QLineEdit::TrailingPosition);
    clearAction->setObjectName(QStringLiteral("clearSearch"));
    clearAction->setToolTip(tr("Clear the search"));
    clearAction->setVisible(false);
    connect(this, &QLineEdit::textChanged, clearAction,
            [clearAction](const QString &text) { clearAction->setVisible(!text.isEmpty()); });
    connect(clearAction, &QAction::triggered, this, [this] {
        m_pause.stop();
        clear();
        emit cancelled();
    });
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
