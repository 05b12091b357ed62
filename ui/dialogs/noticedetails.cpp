/*
 * Fills the form from the Setting store when the dialog is built, and writes it back only on OK;
 * Cancel leaves the store as it was. The quiet-hours box enables or disables both time edits.
 * Times travel as text in timeFormat.
 */
#include "noticedetails.h"
#include "ui_noticedetails.h"

#include "noticepolicy.h"
#include "setting.h"

#include <QPushButton>

namespace {

// Both load() and save() use this format, so a stored time reads back without its seconds.
const char *const timeFormat = "HH:mm";

// a switch never stored is on
bool switchOn(const char *key)
{
    const QVariant value = Setting::instance()->getValue(QLatin1String(key), false);
    // Empty stored text counts as unset too; otherwise toBool() decides, so a stored false turns
    // the switch off.
    return value.isNull() || value.toString().isEmpty() || value.toBool();
}

QTime storedTime(const char *key, const QTime &otherwise)
{
    // Missing or unparsable text gives an invalid QTime and then the fallback: nothing stored for
    // the start gives 22:00.
    const QTime time = QTime::fromString(Setting::instance()->getValue(QLatin1String(key), false).toString(),
                                         QLatin1String(timeFormat));
    return time.isValid() ? time : otherwise;
}

} // namespace

NoticeDetails::NoticeDetails(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::NoticeDetails)
{
    ui->setupUi(this);
    // save() runs before accept(), so the store holds the new values once the dialog reports
    // acceptance.
    connect(ui->buttons, &QDialogButtonBox::accepted, this, [this] {
        save();
        accept();
    });
    connect(ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->chbQuietHours, &QCheckBox::toggled, ui->teQuietFrom, &QWidget::setEnabled);
    connect(ui->chbQuietHours, &QCheckBox::toggled, ui->teQuietTo, &QWidget::setEnabled);
    load();
}

NoticeDetails::~NoticeDetails()
{
    delete ui;
}

void NoticeDetails::load()
{
    ui->chbProjectPopUp->setChecked(switchOn(NoticePolicy::popUpProjectsKey));
    ui->chbProjectSound->setChecked(switchOn(NoticePolicy::soundProjectsKey));
    ui->chbMessagePopUp->setChecked(switchOn(NoticePolicy::popUpMessagesKey));
    ui->chbMessageSound->setChecked(switchOn(NoticePolicy::soundMessagesKey));
    // Unlike the other switches, quiet hours are off when never stored.
    const bool quiet = Setting::instance()->getValue(QLatin1String(NoticePolicy::quietHoursKey), false).toBool();
    ui->chbQuietHours->setChecked(quiet);
    ui->teQuietFrom->setTime(storedTime(NoticePolicy::quietFromKey, QTime(22, 0)));
    ui->teQuietTo->setTime(storedTime(NoticePolicy::quietToKey, QTime(8, 0)));
    // toggled fires only on a change, so the edits' state is set here directly too.
    ui->teQuietFrom->setEnabled(quiet);
    ui->teQuietTo->setEnabled(quiet);
}

void NoticeDetails::save()
{
    Setting *setting = Setting::instance();
    setting->setValue(QLatin1String(NoticePolicy::popUpProjectsKey), ui->chbProjectPopUp->isChecked(), false);
    setting->setValue(QLatin1String(NoticePolicy::soundProjectsKey), ui->chbProjectSound->isChecked(), false);
    setting->setValue(QLatin1String(NoticePolicy::popUpMessagesKey), ui->chbMessagePopUp->isChecked(), false);
    setting->setValue(QLatin1String(NoticePolicy::soundMessagesKey), ui->chbMessageSound->isChecked(), false);
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), ui->chbQuietHours->isChecked(), false);
    setting->setValue(QLatin1String(NoticePolicy::quietFromKey), ui->teQuietFrom->time().toString(QLatin1String(timeFormat)), false);
    setting->setValue(QLatin1String(NoticePolicy::quietToKey), ui->teQuietTo->time().toString(QLatin1String(timeFormat)), false);
}
