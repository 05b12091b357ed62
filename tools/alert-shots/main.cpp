// Shows the alert rules at work against a test marketplace and saves a
// picture of each place: the rules dialog, the highlighted cards, a search
// result and a pop-up that names its rule.
//   alert-shots <folder>

#include "alertrule.h"
#include "alertrulesdialog.h"
#include "alertrulestore.h"
#include "fontsubstitutes.h"
#include "gigcore.h"
#include "gtoolmessage.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "setting.h"
#include "testsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

// Set from the first argument; save() writes every picture into it.
QString folder;

void save(QWidget *widget, const QString &name)
{
    // The 400 ms pause lets pending repaints land before the grab. A failed write is reported, but
    // the run goes on.
    QTest::qWait(400);
    const QString path = folder + QLatin1Char('/') + name + QLatin1String(".png");
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

AlertRule rule(const QString &text, int colour, AlertRule::Kind kind = AlertRule::Word, bool exclude = false)
{
    AlertRule r;
    r.text = text;
    r.colour = colour;
    r.kind = kind;
    r.exclude = exclude;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    TestSupport::installCatalogue();
    if (argc < 2) {
        std::fprintf(stderr, "usage: alert-shots <folder>\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);

    MarketplaceSizes sizes;
    sizes.projectsPerSection = 12;
    MarketplaceFixture fixture(sizes);
    if (!fixture.isReady())
        return 1;
    // Sound alerts are turned off before the window runs its first cycle.
    Setting::instance()->setValue(QStringLiteral("sound_notification"), false, false);
    // Six rules: four plain words with colour indexes, one Pattern with an alternation, and one
    // excluding word rule.
    AlertRuleStore::save({rule(QStringLiteral("логотип"), 0), rule(QStringLiteral("дизайн"), 2),
                          rule(QStringLiteral("сайт"), 1), rule(QStringLiteral("вёрстка"), 4),
                          rule(QStringLiteral("python|1с"), 3, AlertRule::Pattern),
                          rule(QStringLiteral("перевод"), 0, AlertRule::Word, true)});

    MainWidget window;
    window.resize(900, 700);
    window.show();
    QSignalSpy first(GigCore::instance(), &GigCore::dataUpdate);
    // The wait's result is ignored, so the pictures are still taken if no first cycle comes within
    // 30 s.
    first.wait(30000);
    QTest::qWait(1500);
    // The pop-up raised by the first cycle is hidden before the cards are grabbed.
    window.projectPopUp()->hide();
    save(&window, QStringLiteral("alerts-cards"));

    AlertRulesDialog dialog(&window);
    dialog.show();
    QTest::qWait(600);
    save(&dialog, QStringLiteral("alerts-dialog"));
    dialog.close();

    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    if (auto *field = window.findChild<QLineEdit *>(QStringLiteral("projectSearch"))) {
        // Each character goes as a KeyPress carrying only its text, with Qt::Key_unknown as the
        // key, before Return starts the search.
        for (const QChar c : QStringLiteral("сайт")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }
    save(&window, QStringLiteral("alerts-search"));

    // news: the pop-up names the rule that matched
    for (int i = 0; i < 6; ++i)
        fixture.server().addProject(5);
    // Six projects are added to the test server and one update cycle runs through the fixture. The
    // pop-up is saved only if it is visible 1.5 s later.
    fixture.runAndWait([&window] { window.updateMainTimer(); });
    QTest::qWait(1500);
    if (window.projectPopUp()->isVisible())
        save(window.projectPopUp(), QStringLiteral("alerts-popup"));
    return 0;
}
