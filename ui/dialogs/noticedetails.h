#ifndef NOTICEDETAILS_H
#define NOTICEDETAILS_H

#include <QDialog>

namespace Ui {
class NoticeDetails;
}

// The finer notification settings: pop-up and sound for each kind of news
// (beneath the settings' two common switches) and the quiet hours. Stored
// when the user presses OK.
class NoticeDetails : public QDialog
{
    Q_OBJECT

public:
    explicit NoticeDetails(QWidget *parent = nullptr);
    ~NoticeDetails() override;

    Ui::NoticeDetails *form() const { return ui; }

private:
    void load();
    void save();

    Ui::NoticeDetails *ui;
};

#endif // NOTICEDETAILS_H
