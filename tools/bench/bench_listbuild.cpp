// Building the project list: from loadProjectst() to the last of 61 cards
// laid out, with long Cyrillic texts, beside a bare baseline in the same run
// (61 plain widgets with as many labels and a QTextEdit each, built in one
// go), and the longest stall of the event loop during each build:
//   bench-listbuild [runs]
// Needs a display; the data come from one update cycle against a bundled
// test marketplace.

#include "benchfigures.h"
#include "gigcore.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "setting.h"
#include "stallmeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const int cards = 61;
const int labelsPerCard = 10;  // as many labels as a project card has

QString longText(int n)
{
    QString text;
    while (text.size() < n)
        text += QStringLiteral("Требуется опытный разработчик для доработки интернет-магазина на платформе "
                               "1С-Битрикс: интеграция с платёжными системами, оптимизация скорости, ");
    return text.left(n);
}

struct Figure
{
    double ms = 0;
    double cpuMs = 0;  // of the GUI thread: steadier than wall time on a busy machine
    double stallMs = 0;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs one build and takes its figures once everything it queued is laid out.
template<typename Build>
Figure measured(StallMeter &meter, Build build)
{
    QElapsedTimer clock;
    meter.start();
    const double cpu = threadCpuMs();
    clock.start();
    build();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    Figure figure;
    figure.ms = clock.nsecsElapsed() / 1e6;
    figure.cpuMs = threadCpuMs() - cpu;
    figure.stallMs = meter.stop();
    return figure;
}

Figure buildProgramList(MainWidget &window, StallMeter &meter)
{
    return measured(meter, [&window] {
        window.loadProjectst(MainWidget::AllSections);
        while (window.isBuildingList())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });
}

Figure buildBaseline(QScrollArea &area, StallMeter &meter)
{
    return measured(meter, [&area] {
        auto *list = new QWidget;
        auto *layout = new QVBoxLayout(list);
        for (int i = 0; i < cards; ++i) {
            auto *card = new QWidget(list);
            auto *cardLayout = new QVBoxLayout(card);
            for (int l = 0; l < labelsPerCard; ++l)
                cardLayout->addWidget(new QLabel(l == 0 ? longText(90) : QStringLiteral("Фриланс, Москва"), card));
            auto *text = new QTextEdit(card);
            text->setPlainText(longText(180));
            cardLayout->addWidget(text);
            layout->addWidget(card);
        }
        area.setWidget(list);  // replaces and deletes the previous list
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    MarketplaceSizes sizes;
    sizes.projectsPerSection = 70;
    MarketplaceFixture fixture(sizes);
    if (!fixture.isReady())
        return 1;
    Setting::instance()->setValue(QStringLiteral("sound_notification"), false, false);
    Setting::instance()->setValue(QStringLiteral("pop_window"), false, false);

    MainWidget window;
    window.show();
    QSignalSpy cycle(GigCore::instance(), &GigCore::dataUpdate);
    if (!cycle.wait(60000)) {
        std::fprintf(stderr, "the update cycle did not end\n");
        return 1;
    }
    // realistic long texts: titles over one line, descriptions cut at 180
    QSqlQuery query;
    query.exec(QStringLiteral("update Projects set Title = '%1', Text = '%2'").arg(longText(90), longText(600)));
    QTest::qWait(500);

    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(window.form() ? 440 : 440, 380);
    area.show();
    if (!QTest::qWaitForWindowExposed(&area))
        return 1;

    StallMeter meter;
    QList<double> programMs, baselineMs, programCpu, baselineCpu, programStall, baselineStall;
    for (int i = 0; i < runs; ++i) {
        const Figure program = buildProgramList(window, meter);
        const Figure baseline = buildBaseline(area, meter);
        programMs << program.ms;
        programCpu << program.cpuMs;
        baselineCpu << baseline.cpuMs;
        programStall << program.stallMs;
        baselineMs << baseline.ms;
        baselineStall << baseline.stallMs;
    }
    const double p = median(programMs), b = median(baselineMs);
    std::printf("project list of %d cards, median of %d builds\n", cards, runs);
    std::printf("  %-26s %8.1f ms   longest stall %6.1f ms (worst %6.1f)\n", "loadProjectst -> laid out", p,
                median(programStall), *std::max_element(programStall.begin(), programStall.end()));
    std::printf("  %-26s %8.1f ms   longest stall %6.1f ms (worst %6.1f)\n", "bare baseline, one go", b,
                median(baselineStall), *std::max_element(baselineStall.begin(), baselineStall.end()));
    std::printf("  GUI thread CPU: program %.1f ms, baseline %.1f ms\n", median(programCpu), median(baselineCpu));
    std::printf("  time ratio %.2f, CPU ratio %.2f (target <= 1.50); stall target <= 50 ms\n", p / b,
                median(programCpu) / median(baselineCpu));
    return 0;
}
