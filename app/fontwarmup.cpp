#include "fontwarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

FontWarmUp::FontWarmUp()
{
    m_thread = QThread::create([] {
        QFontDatabase::families();
        // the family the widgets ask for, resolved to what stands in for it
        QFontInfo(QFont(QStringLiteral("Trebuchet MS"), 9)).family();
    });
    m_thread->setObjectName(QStringLiteral("font warm-up"));
    m_thread->start();
}

FontWarmUp::~FontWarmUp()
{
    m_thread->wait();
    delete m_thread;
}
