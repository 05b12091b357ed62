// Renders the project cards, the project preview and the message cards into
// PNG files, at the list's default width and widened, for looking at them:
//   card-gallery <folder>
// The images the cards show are written into a private image folder first.

#include "fontsubstitutes.h"
#include "gigcoredownload.h"
#include "gitemprivatemessage.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Output folder with a trailing slash, set in main before the first save(); image names are
// appended to it directly.
QString folder;

// Saves a widget as PNG at the given width and at the height its layout wants there; the widget
// must have a layout, as every panel from list() has.
void save(QWidget *widget, int width, const QString &name)
{
    // The starting height of 100 is provisional; the loop below replaces it.
    widget->resize(width, 100);
    widget->show();
    // Wrapped text only knows its height once laid out at the final width, and each resize can
    // change the next answer, so three rounds of events and resizing let the height settle. When
    // the layout reports no height-for-width (-1, or 0), the size hint's height is used.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        widget->resize(width, widget->layout()->heightForWidth(width) > 0 ? widget->layout()->heightForWidth(width)
                                                                          : widget->sizeHint().height());
    }
    // One more round so that the last resize is laid out and painted before grab().
    QApplication::processEvents();
    // The ".png" suffix picks the file format.
    widget->grab().save(folder + name + QStringLiteral(".png"));
}

// the list area: a light panel with the cards stacked as the main window does
QWidget *list()
{
    // Each panel is a new top-level widget; the cards are its children, so the panel's layout
    // stacks them.
    auto *panel = new QWidget;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(236, 236, 236));
    panel->setPalette(palette);
    // Without auto-fill the Window colour set above would not be painted behind the cards.
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    return panel;
}

// Draws a diagonal gradient with white bold letters centred on it, sized to a third of the height
// (an 80 px logo gets 80 / 3 = 26 px letters), and writes it into the image directory under a bare
// file name.
void writeImage(const QString &name, const QSize &size, const QColor &from, const QColor &to, const QString &letters)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    // The ARGB32 image starts uninitialised; this fill covers every pixel.
    p.fillRect(image.rect(), fill);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size.height() / 3);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, letters);
    // Painting has to end before the image is saved, or the file may miss what was drawn.
    p.end();
    image.save(GigCoreDownload::imageDirectory() + name);
}

// A row with only id, date and link set; the date's minutes are id % 60, padded to two digits, so
// 9012 gives "19:12" and 9009 gives "19:09".
GItemProjectRow project(int id)
{
    GItemProjectRow row;
    row.id = id;
    row.date = QStringLiteral("12.12.2026 19:%1").arg(id % 60, 2, 10, QLatin1Char('0'));
    row.link = QStringLiteral("https://marketplace.example/projects/%1/").arg(id);
    return row;
}

} // namespace

int main(int argc, char **argv)
{
    // HOME is switched to a temporary folder before QApplication exists, so whatever the program
    // keeps under the home folder goes there and is removed with it at exit.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    installFontSubstitutes();
    // A missing argument exits with 2 only after QApplication is built.
    if (argc < 2) {
        std::fprintf(stderr, "usage: card-gallery <folder>\n");
        return 2;
    }
    // Only the image directory is created below; the output folder must already exist.
    folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // writeImage() saves into this directory, so it has to exist first.
    QDir().mkpath(GigCoreDownload::imageDirectory());
    // "logo.png" and "photo.png" are the names the rows' logo and photo fields refer to below.
    writeImage(QStringLiteral("logo.png"), QSize(120, 80), QColor(250, 170, 60), QColor(220, 90, 40), QStringLiteral("Кофе"));
    writeImage(QStringLiteral("photo.png"), QSize(60, 60), QColor(120, 170, 230), QColor(60, 90, 170), QStringLiteral("ИП"));

    // The four rows differ in read state, section type, currency, price kind, pro, grt and logo,
    // so the pictures show these variations side by side.
    QList<GItemProjectRow> rows;
    GItemProjectRow unread = project(9012);
    unread.title = QStringLiteral("Разработать логотип и фирменный стиль для сети кофеен «Колокольчик» в Санкт-Петербурге");
    unread.text = QStringLiteral("Нужен логотип в тёплых тонах, вывеска, меню и стаканчики. Пришлите портфолио с "
                                 "похожими работами и оценку сроков. Оплата поэтапно, после согласования эскизов. "
                                 "Исходники в векторе обязательны.");
    unread.sum = QStringLiteral("15000");
    unread.currency = QStringLiteral("RUB");
    unread.priceBy = 4;
    unread.sectionType = 1;
    unread.tender = 21;
    unread.group = QStringLiteral("Дизайн");
    unread.profession = QStringLiteral("Логотипы и фирменный стиль");
    unread.logo = QStringLiteral("logo.png");
    rows << unread;

    GItemProjectRow office = project(9011);
    office.title = QStringLiteral("Программист C++/Qt в офис");
    office.text = QStringLiteral("Настольное приложение для склада: учёт, печать этикеток, обмен с 1С.");
    office.sum = QStringLiteral("0");
    office.sectionType = 4;
    office.country = QStringLiteral("Россия");
    office.city = QStringLiteral("Новосибирск");
    office.read = true;
    office.tender = 3;
    office.group = QStringLiteral("Программирование");
    office.profession = QStringLiteral("Прикладное ПО");
    office.grt = true;
    rows << office;

    GItemProjectRow proOnly = project(9010);
    proOnly.title = QStringLiteral("Перевод технической документации (EN → RU), 40 страниц");
    proOnly.text = QStringLiteral("Руководство пользователя станка с ЧПУ.");
    proOnly.sum = QStringLiteral("35");
    proOnly.currency = QStringLiteral("USD");
    proOnly.priceBy = 1;
    proOnly.sectionType = 2;
    proOnly.tender = 7;
    proOnly.group = QStringLiteral("Тексты");
    proOnly.pro = true;
    rows << proOnly;

    GItemProjectRow escrow = project(9009);
    escrow.title = QStringLiteral("Вёрстка лендинга по готовому макету");
    escrow.text = QStringLiteral("Макет в Figma, адаптив под три ширины, анимации по скроллу.");
    escrow.sum = QStringLiteral("800");
    escrow.currency = QStringLiteral("EUR");
    escrow.priceBy = 0;
    escrow.sectionType = 1;
    escrow.tender = 12;
    escrow.group = QStringLiteral("Веб-разработка");
    escrow.profession = QStringLiteral("Вёрстка");
    escrow.grt = true;
    escrow.read = true;
    escrow.logo = QStringLiteral("logo.png");
    rows << escrow;

    // 430 is the list's default width and 700 the widened one; each width gets its own panel and
    // its own cards.
    for (int width : {430, 700}) {
        QWidget *panel = list();
        for (const GItemProjectRow &row : rows) {
            auto *card = new GItemProject(panel);
            card->fill(row, false);
            panel->layout()->addWidget(card);
        }
        // The stretch keeps the cards at the top at their own heights if the panel is taller than
        // they need.
        static_cast<QVBoxLayout *>(panel->layout())->addStretch();
        save(panel, width, QStringLiteral("cards-%1").arg(width));
    }

    // texts a server should not send: a right-to-left override in a title, a
    // place and a name (the text after each keeps its order), a huge title
    // (a bounded prefix is shown)
    {
        // U+202E is the right-to-left override; each string here puts it before reversed text.
        const QChar rlo(0x202E);
        QWidget *panel = list();
        GItemProjectRow reversed = project(9008);
        reversed.title = rlo + QStringLiteral("gnp.exe: обработка фото");
        reversed.text = rlo + QStringLiteral("олсич") + QStringLiteral(" — описание после перевёрнутого слова.");
        reversed.sum = QStringLiteral("500");
        reversed.currency = QStringLiteral("RUB");
        reversed.sectionType = 4;
        reversed.country = rlo + QStringLiteral("яиссоР");
        reversed.city = QStringLiteral("Казань");
        reversed.group = rlo + QStringLiteral("нйазиД");
        reversed.profession = QStringLiteral("Фото");
        reversed.tender = 2;
        GItemProjectRow huge = project(9007);
        // The phrase is 24 characters long, so this title has 24 × 40000 = 960000 characters; the
        // text is the same string.
        huge.title = QString(QStringLiteral("Очень длинный заголовок ")).repeated(40000);
        huge.text = huge.title;
        huge.sectionType = 1;
        huge.read = true;
        // The braced list copies both rows; the loop adds them in order, the override first.
        for (const GItemProjectRow &row : {reversed, huge}) {
            auto *card = new GItemProject(panel);
            card->fill(row, false);
            panel->layout()->addWidget(card);
        }
        // The override sits in the first name only, with the surname after it, to show whether the
        // surname keeps its order.
        GItemPrivateMessageRow name;
        name.id = 5;
        name.login = QStringLiteral("petrov");
        name.name = rlo + QStringLiteral("gnp.exe");
        name.surname = QStringLiteral("Петров");
        name.date = QStringLiteral("09.12.2026 10:00");
        auto *message = new GItemPrivateMessage(panel);
        message->fill(name);
        panel->layout()->addWidget(message);
        auto *preview = new GItemPreviewProject(panel);
        preview->setTitle(reversed.title);
        preview->setFullText(QStringLiteral("Вложение ниже."));
        // An attachment named with the override, 1536 bytes.
        preview->addAttach(rlo + QStringLiteral("gnp.exe"), 1536, QStringLiteral("http://marketplace.example/f/x"));
        panel->layout()->addWidget(preview);
        static_cast<QVBoxLayout *>(panel->layout())->addStretch();
        save(panel, 430, QStringLiteral("server-texts-430"));
    }

    for (int width : {430, 700}) {
        QWidget *panel = list();
        // The preview is built through its setters rather than from a row; country and city are
        // set to empty strings, and the full text carries HTML (line breaks, bold and a list).
        auto *preview = new GItemPreviewProject(panel);
        preview->setId(unread.id);
        preview->setSum(QStringLiteral("15000 RUB"));
        preview->setFullText(unread.text + QStringLiteral("<br><br><b>Что нужно:</b><ul><li>логотип в трёх вариантах;</li>"
                                                          "<li>вывеска и меню;</li><li>брендбук на 10 страниц.</li></ul>"));
        preview->setDate(unread.date);
        preview->setValue(QStringLiteral("country"), QString());
        preview->setValue(QStringLiteral("city"), QString());
        preview->setSection(0);
        preview->setCategory(QStringLiteral("Дизайн, Логотипы и фирменный стиль"));
        preview->setTender(21);
        preview->setLink(unread.link);
        preview->setTitle(unread.title);
        preview->setPro(true);
        preview->setGrt(true);
        preview->setPriceBy(4);
        // Attachments of 1536 bytes, 2097152 (2 × 1024 × 1024), 734003 and 512 bytes, with pdf,
        // zip, jpg and an unfamiliar extension.
        preview->addAttach(QStringLiteral("brief.pdf"), 1536, QStringLiteral("http://marketplace.example/f/brief.pdf"));
        preview->addAttach(QStringLiteral("photos.zip"), 2097152, QStringLiteral("http://marketplace.example/f/photos.zip"));
        preview->addAttach(QStringLiteral("facade.jpg"), 734003, QStringLiteral("http://marketplace.example/f/facade.jpg"));
        preview->addAttach(QStringLiteral("notes.xyz"), 512, QStringLiteral("http://marketplace.example/f/notes.xyz"));
        panel->layout()->addWidget(preview);
        static_cast<QVBoxLayout *>(panel->layout())->addStretch();
        save(panel, width, QStringLiteral("preview-%1").arg(width));
    }

    // Five contacts that differ in photo, pro and trial pro marks, team flag, role, unread count
    // and surname length.
    QList<GItemPrivateMessageRow> contacts;
    GItemPrivateMessageRow contractor;
    contractor.id = 1;
    contractor.login = QStringLiteral("ivanov");
    contractor.name = QStringLiteral("Иван");
    contractor.surname = QStringLiteral("Иванов");
    contractor.date = QStringLiteral("12.12.2026 18:40");
    contractor.photo = QStringLiteral("photo.png");
    contractor.pro = true;
    contractor.unread = 2;
    contractor.lastRead = 1;
    contractor.lastPost = 2;
    contacts << contractor;
    GItemPrivateMessageRow employer;
    employer.id = 2;
    employer.login = QStringLiteral("coffee_bell");
    employer.name = QStringLiteral("Мария");
    employer.surname = QStringLiteral("Колокольцева");
    employer.date = QStringLiteral("11.12.2026 09:05");
    employer.role = 1;
    employer.pro = true;
    contacts << employer;
    GItemPrivateMessageRow team;
    team.id = 3;
    team.login = QStringLiteral("support");
    team.name = QStringLiteral("Служба");
    team.surname = QStringLiteral("поддержки");
    team.date = QStringLiteral("10.12.2026 12:00");
    team.team = true;
    team.pro = true;
    team.role = 1;
    contacts << team;
    GItemPrivateMessageRow trial;
    trial.id = 4;
    trial.login = QStringLiteral("petrov_design");
    trial.name = QStringLiteral("Пётр");
    trial.surname = QStringLiteral("Петров-Водкин-Александровский");
    trial.date = QStringLiteral("09.12.2026 23:59");
    trial.proTest = true;
    trial.photo = QStringLiteral("photo.png");
    contacts << trial;
    GItemPrivateMessageRow plain;
    plain.id = 5;
    plain.login = QStringLiteral("newbie");
    plain.name = QStringLiteral("Анна");
    plain.surname = QStringLiteral("Смирнова");
    plain.date = QStringLiteral("01.12.2026 10:10");
    contacts << plain;

    for (int width : {430, 700}) {
        QWidget *panel = list();
        for (const GItemPrivateMessageRow &row : contacts) {
            auto *card = new GItemPrivateMessage(panel);
            card->fill(row);
            panel->layout()->addWidget(card);
        }
        static_cast<QVBoxLayout *>(panel->layout())->addStretch();
        save(panel, width, QStringLiteral("messages-%1").arg(width));
    }
    // No event loop is started: save() processes events itself, and everything has been written by
    // now.
    return 0;
}
