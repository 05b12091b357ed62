#ifndef GITEMPREVIEWPROJECT_H
#define GITEMPREVIEWPROJECT_H

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

namespace Ui {
class ItemPreviewProject;
}

class QLabel;
class GMagickLabel;
class RuleMatcher;

// One project at full length in the preview pane: the whole description and
// the attached files. Title and "Reply" open the project's page.
class GItemPreviewProject : public QWidget
{
    Q_OBJECT

public:
    explicit GItemPreviewProject(QWidget *parent = nullptr);
    ~GItemPreviewProject() override;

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
    void setFullText(const QString &text);
    // the alert rules whose words the title and the text highlight; set
    // before them
    void setAlertMatcher(QSharedPointer<const RuleMatcher> matcher)
    {
        m_matcher = matcher;
        m_fullTextHtml.clear();   // marked anew with the text
    }
    void setPro(bool pro);
    // file name, size in bytes and address of one attached file
    void addAttach(const QString &name, double size, const QString &link);

    int id() const { return m_id; }
    QString link() const { return m_link; }
    QString title() const { return m_title; }
    QString fullText() const { return m_fullText; }
    QString categoryText() const { return m_category; }
    QList<QLabel *> attachLabels() const { return m_attachLabels; }
    GMagickLabel *typeLabel() const;
    GMagickLabel *categoryLabel() const;
    void updateMagick();
    Ui::ItemPreviewProject *form() const { return ui; }

public slots:
    void attachClicked(const QString &link);
    void lbTextUpdate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTitleLink();

    Ui::ItemPreviewProject *ui;
    int m_id = 0;
    int m_section = -1;
    int m_currency = 0;
    QString m_link;
    QString m_title;
    QString m_titleHtml;
    QSharedPointer<const RuleMatcher> m_matcher;
    QString m_fullText;
    QString m_fullTextHtml;   // without its images, for m_fullTextFont
    QFont m_fullTextFont;
    QString m_category;
    QMap<QString, QVariant> m_values;
    QList<QLabel *> m_attachLabels;
};

#endif // GITEMPREVIEWPROJECT_H
