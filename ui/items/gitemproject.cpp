/*
 * Shows one project as a card in the project list, filled by fill from a GItemProjectRow. The
 * title and the description, cut to 180 characters, are highlighted with the shared RuleMatcher.
 * The matcher's first matching rule also gives the coloured strip painted along the left edge. The
 * card is pale yellow while unread and white once read, and paintEvent fades the type and category
 * labels along with it through setFadeColour. A title click emits clicked and Reply opens the
 * project's page, while setPro decides whether the title is a link at all.
 */
#include "gitemproject.h"
#include "ui_gitemproject.h"

#include "highlightedtext.h"
#include "itemcard.h"
#include "itemlook.h"
#include "itemimages.h"
#include "rulematcher.h"
#include "serverlink.h"
#include "servertext.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QtMath>

namespace {

// A 200-character description keeps its first 180 characters and gains "...", 183 in all.
const int descriptionLength = 180;
// Logos larger than this box are shrunk to fit it.
const QSize logoBox(100, 100);
const char titleColour[] = "#026bbb";

} // namespace

GItemProject::GItemProject(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemProject)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ItemProject"));
    ItemLook::setCaptionColour(ui->lbReply, Qt::white);

    ui->lbPreview->setTabStopDistance(5);
    // the text starts where the labels above it do
    ui->lbPreview->document()->setDocumentMargin(0);
    ui->lbPreview->viewport()->setAutoFillBackground(false);
    ui->lbPreview->viewport()->setCursor(Qt::ArrowCursor);
    ui->lbPreview->setFrameShape(QFrame::NoFrame);
    // Both signals call lbPreviewChanged, which pins the editor's height to its document's height.
    connect(ui->lbPreview->document(), &QTextDocument::contentsChanged, this, &GItemProject::lbPreviewChanged);
    // the text edit lays its text out after telling of the change: the height
    // is right once the layout reports its size
    connect(ui->lbPreview->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GItemProject::lbPreviewChanged);

    // These filters send the events of Reply, of the title and the wheel events over the
    // description through eventFilter.
    ui->lbReply->installEventFilter(this);
    ui->lbTitle->installEventFilter(this);
    ui->lbPreview->viewport()->installEventFilter(this);
    // The PRO strip, the guarantee icon and the logo stay hidden until setPro, setGrt or setLogo
    // shows them.
    ui->widget_onlypro->hide();
    ui->lbGrtIcon->hide();
    ui->lbLogo->hide();
}

GItemProject::~GItemProject()
{
    delete ui;
}

GMagickLabel *GItemProject::typeLabel() const
{
    return ui->lbType;
}

GMagickLabel *GItemProject::categoryLabel() const
{
    return ui->lbCategory;
}

void GItemProject::updateMagick()
{
    ui->lbType->updateMagick();
    ui->lbCategory->updateMagick();
}

void GItemProject::setId(int id)
{
    m_id = id;
}

void GItemProject::showTitleLink(const QString &href)
{
    ui->lbTitle->setText(ItemCard::link(href, QLatin1String(titleColour), m_titleHtml));
}

void GItemProject::setTitle(const QString &title)
{
    m_title = title;
    // The highlighting uses the matcher held at this moment, so setAlertMatcher has to come before
    // setTitle for the title to be marked.
    m_titleHtml = ItemCard::titleHtml(title, ServerText::cardTitleLength, m_matcher.data());
    // The alert rule is tested on both the title and the description, so it is tested again
    // whenever either of them changes.
    updateAlertMark();
    // Until setLink runs, m_link is empty; setLink shows the title again with the real address.
    showTitleLink(m_link);
}

void GItemProject::setLink(const QString &link)
{
    m_link = link;
    showTitleLink(m_link);
}

void GItemProject::setSum(const QString &sum)
{
    ui->lbSum->setText(sum);
}

void GItemProject::setDate(const QString &date)
{
    ui->lbDate->setText(date);
}

void GItemProject::setDate(const QDateTime &date)
{
    ui->lbDate->setText(date.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
}

void GItemProject::setValue(const QString &name, const QVariant &value)
{
    m_values.insert(name, value);
}

void GItemProject::setSection(int kind)
{
    m_section = kind;
    const QString text = ItemCard::sectionText("GItemProject", kind, m_values.value(QStringLiteral("country")).toString(),
                                               m_values.value(QStringLiteral("city")).toString());
    ui->lbType->setText(text);
    if (kind == 2 && text.size() > 20)
        ui->lbType->setToolTip(ItemCard::toolTip(text));
    ui->lbType->updateMagick();
}

void GItemProject::setTender(int count)
{
    const QString text = ItemCard::tenderText("GItemProject", count);
    if (!text.isEmpty())
        ui->lbTender->setText(text);
}

void GItemProject::setCategory(const QString &category)
{
    ui->lbCategory->setText(category);
    if (category.size() > 20)
        ui->lbCategory->setToolTip(ItemCard::toolTip(category));
    ui->lbCategory->setVisible(!category.isEmpty());
    ui->lbCategory->updateMagick();
}

void GItemProject::setCurrency(int currency)
{
    m_currency = currency;
}

void GItemProject::setPriceBy(int priceBy)
{
    // The price text is derived from what lbSum shows now, so it follows setSum, as in fill.
    ui->lbSum->setText(ItemCard::priceText("GItemProject", ui->lbSum->text(), priceBy));
}

void GItemProject::setGrt(bool grt)
{
    ui->lbGrtIcon->setVisible(grt);
}

void GItemProject::setDescription(const QString &description)
{
    m_description = description.size() > descriptionLength
        ? description.left(descriptionLength) + QStringLiteral("...")
        : description;
    showDescription();
    updateAlertMark();
}

void GItemProject::showDescription()
{
    // The text goes in as plain text through ServerText::isolated, and then the matcher's words
    // are marked in the fresh document.
    ui->lbPreview->setPlainText(ServerText::isolated(m_description));
    HighlightedText::mark(ui->lbPreview->document(), m_matcher.data());
}

void GItemProject::setAlertMatcher(QSharedPointer<const RuleMatcher> matcher)
{
    // The matcher is only stored here; the title, the description and the alert strip use it the
    // next time each of them is set.
    m_matcher = matcher;
}

void GItemProject::setKeyboardMark(bool on)
{
    if (m_keyboardMark == on)
        return;
    m_keyboardMark = on;
    update();
}

void GItemProject::updateAlertMark()
{
    // matchingRule gives a rule index or -1. A missing matcher also counts as -1 and leaves an
    // invalid colour, which paintEvent takes as no strip.
    const int rule = m_matcher ? m_matcher->matchingRule(m_title, m_description) : -1;
    const QColor mark = rule >= 0 ? m_matcher->rules().at(rule).colourValue() : QColor();
    // The card is redrawn only when the strip's colour actually changes.
    if (mark == m_alertMark)
        return;
    m_alertMark = mark;
    update();
}

void GItemProject::setNew(bool isNew)
{
    m_new = isNew;
    // repaint draws at once, unlike update.
    repaint();
}

void GItemProject::setPro(bool pro, bool userIsPro)
{
    ui->widget_onlypro->setVisible(pro);
    // For a PRO user, the title and Reply are left as they were.
    if (userIsPro)
        return;
    // For a project open to everyone, Reply shows and the title becomes a fixed-href link whose
    // click eventFilter handles; removing the filter first leaves it installed only once.
    if (!pro) {
        ui->lbReply->show();
        showTitleLink(QStringLiteral("javascript(0)"));
        ui->lbTitle->removeEventFilter(this);
        ui->lbTitle->installEventFilter(this);
        ui->lbTitle->setCursor(Qt::PointingHandCursor);
    } else {
        // A PRO-only project seen by a non-PRO user gets a plain title that does not react to
        // clicks, and no Reply.
        ui->lbReply->hide();
        ui->lbTitle->setText(m_titleHtml);
        ui->lbTitle->removeEventFilter(this);
        ui->lbTitle->setCursor(Qt::ArrowCursor);
    }
}

void GItemProject::setLogo(const QString &path)
{
    if (path.isEmpty()) {
        ui->lbLogo->hide();
        return;
    }
    // a logo larger than its box is shrunk, so a server picture cannot widen the list
    const QPixmap logo = ItemImages::scaleToFit(QPixmap(ItemImages::resolve(path)), logoBox);
    // A path that loads no picture hides the logo, just as an empty path does.
    if (logo.isNull()) {
        ui->lbLogo->hide();
        return;
    }
    ui->lbLogo->setPixmap(logo);
    // The minimum size keeps the layout from squeezing the logo below its scaled size.
    ui->lbLogo->setMinimumSize(logo.size());
    ui->lbLogo->show();
}

void GItemProject::fill(const GItemProjectRow &row, bool userIsPro)
{
    setId(row.id);
    setTitle(row.title);
    // QString::toInt gives 0 both for "0" and for text that is not a number, so such a sum leaves
    // lbSum unset.
    if (row.sum.toInt() != 0)
        setSum(row.sum + QLatin1Char(' ') + row.currency);
    setDescription(row.text);
    setDate(row.date);
    setValue(QStringLiteral("country"), row.country);
    setValue(QStringLiteral("city"), row.city);
    // A negative index means no known section, and lbType is left as it was.
    if (ItemCard::sectionIndex(row.sectionType) >= 0)
        setSection(ItemCard::sectionIndex(row.sectionType));
    setNew(!row.read);
    setTender(row.tender);
    setLink(row.link);
    setCurrency(row.currency.toInt());
    setCategory(ItemCard::categoryText(row.group, row.profession));
    // setPro follows setTitle and setLink because it may replace the title's text, and setPriceBy
    // follows setSum because it reads lbSum.
    setPro(row.pro, userIsPro);
    setPriceBy(row.priceBy);
    setGrt(row.grt);
    setLogo(row.logo.isEmpty() ? QString() : ItemImages::imagePath(row.logo));
}

void GItemProject::updateText()
{
    showDescription();
}

void GItemProject::lbPreviewChanged()
{
    // A document 57.4 pixels tall, for example, pins the editor at 57.
    const int height = qRound(ui->lbPreview->document()->size().height());
    ui->lbPreview->setMinimumHeight(height);
    ui->lbPreview->setMaximumHeight(height);
}

void GItemProject::setFadeColour(bool yellow)
{
    // paintEvent calls this on every paint, so a call with the same colour does nothing.
    if (m_fadeYellow == yellow)
        return;
    m_fadeYellow = yellow;
    // 0, 0, 0 fades into white
    const QColor colour = yellow ? ItemCard::newColour() : QColor(0, 0, 0);
    for (GMagickLabel *label : {ui->lbType, ui->lbCategory}) {
        label->setBackground(colour.red(), colour.green(), colour.blue());
        label->resize(label->size());
    }
}

void GItemProject::paintEvent(QPaintEvent *event)
{
    // a card marked read after it was drawn unread fades into white again
    setFadeColour(m_new);
    ItemCard::paint(this, m_new ? ItemCard::newColour() : QColor(Qt::white));
    if (m_alertMark.isValid()) {
        // a thin mark along the left edge, inside the card's rounded border
        QPainter painter(this);
        // The strip starts 1 pixel in and 4 pixels down, is 4 pixels wide and 10 pixels shorter
        // than the card, and uses the rule's colour darkened by a factor of 115. A 120-pixel card,
        // for example, gets a 110-pixel strip from y 4 to y 114.
        painter.fillRect(QRect(1, 4, 4, height() - 10), m_alertMark.darker(115));
    }
    if (m_keyboardMark)
        ItemCard::paintKeyboardMark(this);
    QWidget::paintEvent(event);
}

bool GItemProject::event(QEvent *event)
{
    // drawn when shown: scheduled, so the cards of a list being built are
    // painted once they are laid out, not each on its own first
    if (event->type() == QEvent::Show)
        update();
    return QWidget::event(event);
}

void GItemProject::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // the description is laid out again for a new width (a change of height
    // alone leaves its lines as they are)
    if (event->size().width() != event->oldSize().width() && !visibleRegion().isEmpty())
        updateText();
}

bool GItemProject::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->lbReply) {
        switch (type) {
        case QEvent::MouseButtonRelease:
            ServerLink::open(m_link);
            return true;
        case QEvent::Enter:
            ui->lbReply->setStyleSheet(QLatin1String(ItemCard::replyHoverStyle));
            return true;
        case QEvent::Leave:
            ui->lbReply->setStyleSheet(QLatin1String(ItemCard::replyLeaveStyle));
            return true;
        default:
            break;
        }
    } else if (watched == ui->lbTitle && type == QEvent::MouseButtonRelease) {
        // The card is marked read without a redraw; the next paint draws it white and fades the
        // labels.
        m_new = false;
        emit clicked(m_id);
        return true;
    } else if (watched == ui->lbPreview->viewport() && type == QEvent::Wheel) {
        // the list scrolls, not the description
        event->ignore();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
