#ifndef GITEMPROJECT_H
#define GITEMPROJECT_H

#include <QDateTime>
#include <QColor>
#include <QMap>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

namespace Ui {
class ItemProject;
}

class GMagickLabel;
class RuleMatcher;

// One row of the project list query, as the list builder hands it on.
struct GItemProjectRow
{
    int id = 0;
    QString title;
    QString sum;
    QString currency;       // abbreviation
    QString text;
    QString date;
    QString country;
    QString city;
    int sectionType = 0;    // 1, 2 (or 7) and 4; anything else shows no section
    bool read = false;
    int tender = 0;
    QString link;
    QString group;          // specialisation group
    QString profession;
    bool pro = false;       // open to PRO members only
    QString logo;           // file name in the downloader's folder, or empty
    int priceBy = 0;
    bool grt = false;       // escrow preferred
};

// One project in the project list: title link, section and location,
// specialisation, bids, date, budget, a shortened description, optional logo,
// PRO-only marker, escrow badge and the "Reply" button. Unread projects are
// drawn on a pale yellow card. The main window finds the cards by their
// object name "ItemProject".
class GItemProject : public QWidget
{
    Q_OBJECT

public:
    explicit GItemProject(QWidget *parent = nullptr);
    ~GItemProject() override;

    void setId(int id);
    void setTitle(const QString &title);
    void setLink(const QString &link);
    void setSum(const QString &sum);
    void setDate(const QString &date);
    void setDate(const QDateTime &date);
    void setValue(const QString &name, const QVariant &value);
    void setSection(int kind);
    void setTender(int count);
    void setCategory(const QString &category);
    void setCurrency(int currency);
    void setPriceBy(int priceBy);
    void setGrt(bool grt);
    void setDescription(const QString &description);
    void setNew(bool isNew);
    void setPro(bool pro, bool userIsPro);
    // an image file; "./data/<name>" is the downloader's folder
    void setLogo(const QString &path);

    // Fills the card from a list row with the setters above, in the order the
    // list has always used (the title gets its final link from setLink or
    // setPro); userIsPro is the logged-in user's PRO flag.
    void fill(const GItemProjectRow &row, bool userIsPro);
    // The alert rules whose words the title and description highlight; set
    // before the texts. A card matching an include rule (and no exclude
    // rule) carries the rule's colour at its left edge.
    void setAlertMatcher(QSharedPointer<const RuleMatcher> matcher);
    // the rule's colour, or an invalid colour when no rule matches
    QColor alertMark() const { return m_alertMark; }
    // the card the arrow keys have reached: framed so that it can be seen
    void setKeyboardMark(bool on);
    bool hasKeyboardMark() const { return m_keyboardMark; }

    int id() const { return m_id; }
    bool isNew() const { return m_new; }
    QString link() const { return m_link; }
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    int sectionKind() const { return m_section; }
    int currency() const { return m_currency; }
    QVariant value(const QString &name) const { return m_values.value(name); }

    GMagickLabel *typeLabel() const;
    GMagickLabel *categoryLabel() const;
    // refreshes the fade of the section and specialisation labels
    void updateMagick();
    Ui::ItemProject *form() const { return ui; }

signals:
    void clicked(int id);

public slots:
    void updateText();
    void lbPreviewChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDescription();
    void updateAlertMark();
    void showTitleLink(const QString &href);
    void setFadeColour(bool yellow);

    Ui::ItemProject *ui;
    int m_id = 0;
    bool m_new = false;
    int m_section = -1;
    int m_currency = 0;
    QString m_description;
    QString m_link;
    QString m_title;        // as the server sent it
    QString m_titleHtml;    // line-broken, as shown
    QSharedPointer<const RuleMatcher> m_matcher;
    QColor m_alertMark;
    bool m_keyboardMark = false;
    QMap<QString, QVariant> m_values;
    bool m_fadeYellow = false;
};

#endif // GITEMPROJECT_H
