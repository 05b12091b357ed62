/*
 * Fills and draws one project at full length for the preview pane. The setters store fields and
 * push them into the form's labels, and showTitleLink rebuilds the title link from m_link and
 * m_titleHtml whenever either of them changes. setFullText only stores the description.
 * resizeEvent builds its HTML without images once per text and font, marks the matcher's words,
 * and lbTextUpdate then pins the editor's height to its document. Clicks on the title or on Reply
 * reach eventFilter and open m_link, and each attached file adds a link label of its own.
 */
#include "gitempreviewproject.h"
#include "ui_gitempreviewproject.h"

#include "highlightedtext.h"
#include "itemcard.h"
#include "itemlook.h"
#include "safetextdocument.h"
#include "serverlink.h"
#include "servertext.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QtMath>

namespace {

const char titleColour[] = "#026bbb";

// a small picture by the kind of file, shown left of its link
QString attachIcon(const QString &name)
{
    // QFileInfo::suffix takes what follows the last dot, lowercased here. "Report.PDF" gives "pdf"
    // and the document icon, "site.tar.gz" gives "gz" and the archive icon, and a name without a
    // dot gives an empty suffix and the generic file icon.
    const QString suffix = QFileInfo(name).suffix().toLower();
    static const QStringList images = {"png", "jpg", "jpeg", "gif", "bmp", "psd", "tif", "tiff", "svg"};
    static const QStringList archives = {"zip", "rar", "7z", "gz", "tar", "bz2"};
    static const QStringList documents = {"doc", "docx", "pdf", "txt", "rtf", "odt", "xls", "xlsx", "ppt", "pptx"};
    if (images.contains(suffix))
        return QStringLiteral("attach_image.png");
    if (archives.contains(suffix))
        return QStringLiteral("attach_archive.png");
    if (documents.contains(suffix))
        return QStringLiteral("attach_document.png");
    return QStringLiteral("attach_file.png");
}

} // namespace

GItemPreviewProject::GItemPreviewProject(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemPreviewProject)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ItemPreviewProject"));
    ItemLook::setCaptionColour(ui->lbReply, Qt::white);

    // the description is the server's markup: shown, but nothing it names is loaded
    ui->lbText->setDocument(new SafeTextDocument(ui->lbText));
    // With no margin, no frame and no viewport fill, the text sits flush on the card's own painted
    // white background.
    ui->lbText->setTabStopDistance(5);
    ui->lbText->document()->setDocumentMargin(0);
    ui->lbText->viewport()->setAutoFillBackground(false);
    ui->lbText->setFrameShape(QFrame::NoFrame);
    // Both the content change and the later size report of the layout call lbTextUpdate, so the
    // height is set again once the new size is known.
    connect(ui->lbText->document(), &QTextDocument::contentsChanged, this, &GItemPreviewProject::lbTextUpdate);
    // the height is right once the layout reports its size
    connect(ui->lbText->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GItemPreviewProject::lbTextUpdate);

    // These filters send the clicks on Reply and the title, and the wheel events over the text,
    // through eventFilter.
    ui->lbReply->installEventFilter(this);
    ui->lbTitle->installEventFilter(this);
    ui->lbText->viewport()->installEventFilter(this);
    // The PRO strip, the guarantee icon and the attachment block stay hidden until setPro, setGrt
    // or addAttach shows them.
    ui->widget_onlypro->hide();
    ui->lbGrtIcon->hide();
    ui->widget_attach->hide();
}

GItemPreviewProject::~GItemPreviewProject()
{
    delete ui;
}

GMagickLabel *GItemPreviewProject::typeLabel() const
{
    return ui->lbType;
}

GMagickLabel *GItemPreviewProject::categoryLabel() const
{
    return ui->lbCategory;
}

void GItemPreviewProject::updateMagick()
{
    ui->lbType->updateMagick();
    ui->lbCategory->updateMagick();
}

void GItemPreviewProject::setId(int id)
{
    m_id = id;
}

void GItemPreviewProject::showTitleLink()
{
    ui->lbTitle->setText(ItemCard::link(m_link, QLatin1String(titleColour), m_titleHtml));
}

void GItemPreviewProject::setTitle(const QString &title)
{
    m_title = title;
    // m_titleHtml is worked out only here, while setAlertMatcher clears only the text's HTML, so
    // the title keeps the highlighting of this call's matcher.
    m_titleHtml = ItemCard::titleHtml(title, ServerText::previewTitleLength, m_matcher.data());
    showTitleLink();
}

void GItemPreviewProject::setLink(const QString &link)
{
    m_link = link;
    // The link is rebuilt from the stored title HTML, so setTitle and setLink can be called in
    // either order.
    showTitleLink();
}

void GItemPreviewProject::setSum(const QString &sum)
{
    ui->lbSum->setText(sum);
}

void GItemPreviewProject::setDate(const QString &date)
{
    ui->lbDateTime->setText(date);
}

void GItemPreviewProject::setDate(const QDateTime &date)
{
    ui->lbDateTime->setText(date.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
}

void GItemPreviewProject::setValue(const QString &name, const QVariant &value)
{
    m_values.insert(name, value);
}

void GItemPreviewProject::setSection(int kind)
{
    m_section = kind;
    const QString text = ItemCard::sectionText("GItemPreviewProject", kind,
                                               m_values.value(QStringLiteral("country")).toString(),
                                               m_values.value(QStringLiteral("city")).toString());
    ui->lbType->setText(text);
    // Only kind 2 texts longer than 20 characters get a tooltip, for example a 25-character
    // location.
    if (kind == 2 && text.size() > 20)
        ui->lbType->setToolTip(ItemCard::toolTip(text));
    ui->lbType->updateMagick();
}

void GItemPreviewProject::setTender(int count)
{
    const QString text = ItemCard::tenderText("GItemPreviewProject", count);
    // An empty text from ItemCard::tenderText leaves whatever lbTender showed before.
    if (!text.isEmpty())
        ui->lbTender->setText(text);
}

void GItemPreviewProject::setCategory(const QString &category)
{
    m_category = category;
    ui->lbCategory->setText(category);
    if (category.size() > 20)
        ui->lbCategory->setToolTip(ItemCard::toolTip(category));
    // An empty category hides the label instead of showing an empty tag.
    ui->lbCategory->setVisible(!category.isEmpty());
    ui->lbCategory->updateMagick();
}

void GItemPreviewProject::setCurrency(int currency)
{
    m_currency = currency;
}

void GItemPreviewProject::setPriceBy(int priceBy)
{
    // The price text is derived from what lbSum shows now, so setSum has to run before this.
    ui->lbSum->setText(ItemCard::priceText("GItemPreviewProject", ui->lbSum->text(), priceBy));
}

void GItemPreviewProject::setGrt(bool grt)
{
    ui->lbGrtIcon->setVisible(grt);
}

void GItemPreviewProject::setFullText(const QString &text)
{
    // a larger prefix than a card's, still one the window lays out at once
    m_fullText = ServerText::bounded(text, ServerText::previewTextLength);
    // clear() makes the HTML null, which forces the next resizeEvent to rebuild it; until then
    // lbText keeps its previous content.
    m_fullTextHtml.clear();
}

void GItemPreviewProject::setPro(bool pro)
{
    ui->widget_onlypro->setVisible(pro);
}

void GItemPreviewProject::addAttach(const QString &name, double size, const QString &link)
{
    QString unit;
    // The byte count is shown in the largest unit it reaches. 1536 bytes give 1.50Kb, 5242880 give
    // 5.00Mb and 2147483648 give 2.00Gb, with the unit following the number without a space.
    if (size < 1048576) {
        size /= 1024;
        unit = tr("Kb");
    } else if (size < 1073741824) {
        size /= 1048576;
        unit = tr("Mb");
    } else {
        size /= 1073741824;
        unit = tr("Gb");
    }
    auto *label = new QLabel(ui->widget_attach);
    label->setTextFormat(Qt::RichText);
    // The link and the name go through ServerLink::attribute and ServerText::html before they
    // enter the rich text, and activating the link passes its href to attachClicked.
    label->setText(QStringLiteral("<a href=\"") + ServerLink::attribute(link) + QStringLiteral("\">")
                   + ServerText::html(name) + QLatin1Char(' ') + QString::number(size, 'f', 2) + unit
                   + QStringLiteral("</a>"));
    connect(label, &QLabel::linkActivated, this, &GItemPreviewProject::attachClicked);
    label->setFont(QFont(QStringLiteral("Trebuchet MS"), 8));
    QPalette palette(QColor(2, 107, 187), QColor(0, 0, 14));
    palette.setColor(QPalette::Link, QColor(2, 107, 187));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    // The icon of the file's kind is a non-repeating background inside the 20-pixel left padding,
    // so the caption starts after it.
    label->setStyleSheet(QStringLiteral("padding-left: 20px; background-image: url(:/image/image/") + attachIcon(name)
                         + QStringLiteral("); background-repeat: no-repeat; background-position: left center;"));
    label->setMinimumHeight(18);
    ui->widget_attach->layout()->addWidget(label);
    ui->widget_attach->show();
    // Each label stays a child of widget_attach; the list only records it for attachLabels.
    m_attachLabels << label;
}

void GItemPreviewProject::attachClicked(const QString &link)
{
    qDebug() << "attach clicked " << link;
    ServerLink::open(link);
}

void GItemPreviewProject::lbTextUpdate()
{
    // Minimum and maximum are both set to the rounded document height, so 120.6 becomes 121; the
    // card grows with the text instead of the editor scrolling inside it.
    const int height = qRound(ui->lbText->document()->size().height());
    ui->lbText->setMinimumHeight(height);
    ui->lbText->setMaximumHeight(height);
}

void GItemPreviewProject::paintEvent(QPaintEvent *event)
{
    // The card background is painted in white before the child widgets draw over it.
    ItemCard::paint(this, Qt::white);
    QWidget::paintEvent(event);
}

void GItemPreviewProject::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // the text without its images is worked out and set once for a text and
    // a font; a new width only reflows it (its own height change comes back
    // here)
    if (!m_fullTextHtml.isNull() && m_fullTextFont == ui->lbText->font())
        return;
    // The font is recorded so that a later font change rebuilds the HTML even when the text is the
    // same.
    m_fullTextFont = ui->lbText->font();
    m_fullTextHtml = SafeTextDocument::withoutImages(m_fullText, m_fullTextFont);
    ui->lbText->setHtml(m_fullTextHtml);
    // Marking runs after setHtml, on the new document, with the current matcher.
    HighlightedText::mark(ui->lbText->document(), m_matcher.data());
}

bool GItemPreviewProject::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A release on Reply or on the title opens the project's page and is consumed here.
    if ((watched == ui->lbReply || watched == ui->lbTitle) && type == QEvent::MouseButtonRelease) {
        ServerLink::open(m_link);
        return true;
    }
    if (watched == ui->lbReply && (type == QEvent::Enter || type == QEvent::Leave)) {
        // Entering and leaving swap the Reply label between ItemCard's hover style and its normal
        // style.
        ui->lbReply->setStyleSheet(QLatin1String(type == QEvent::Enter ? ItemCard::replyHoverStyle
                                                                        : ItemCard::replyLeaveStyle));
        return true;
    }
    if (watched == ui->lbText->viewport() && type == QEvent::Wheel) {
        // ignored, so the list around the preview scrolls
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
