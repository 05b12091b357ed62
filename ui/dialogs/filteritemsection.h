#ifndef FILTERITEMSECTION_H
#define FILTERITEMSECTION_H

#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace Ui {
class FilterItemSection;
}

// One chosen specialisation group (sub 0) or single specialisation (sub 1) in
// the filter dialog: its number, its name and a close mark.
class FilterItemSection : public QWidget
{
    Q_OBJECT

public:
    explicit FilterItemSection(QWidget *parent = nullptr);
    ~FilterItemSection() override;

    int number() const { return m_number; }
    void setNumber(int number);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    int sub() const { return m_sub; }
    void setSub(int sub) { m_sub = sub; }

    // "item_id" (the row's key in the dialog), "id" and, for sub 1, "grp_id"
    QMap<QString, QVariant> data() const { return m_data; }
    void setData(const QString &key, const QVariant &value) { m_data.insert(key, value); }
    int itemId() const { return m_data.value(QStringLiteral("item_id")).toInt(); }

signals:
    void close(int item_id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::FilterItemSection *ui;
    int m_number = 1;
    QString m_title;
    QMap<QString, QVariant> m_data;
    int m_sub = 0;
};

#endif // FILTERITEMSECTION_H
