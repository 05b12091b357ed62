#ifndef TITLELABEL_H
#define TITLELABEL_H

#include <QHash>
#include <QLabel>

// A word-wrapped rich-text label that measures its text once. A plain
// QLabel lays its whole document out again for each size hint it is asked
// for (some of them several times over); in a list of many cards those
// layouts were most of the time the list took to build.
class TitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TitleLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void measure() const;

    // the figures belong to this text; another text measures again
    mutable QString m_measured;
    mutable bool m_valid = false;
    mutable int m_naturalWidth = 0;
    mutable int m_widestWord = 0;
    mutable int m_naturalHeight = 0;
    mutable QHash<int, int> m_heights;
};

#endif // TITLELABEL_H
