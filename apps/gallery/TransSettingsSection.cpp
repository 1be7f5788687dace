// The apps gallery's transaction settings tabs: the archive page as loaded (archive on, the
// clips' folder and its path), the same page after a refused Save (video days above the log days,
// a size out of range, archive on without a destination, no folder: the first invalid field named
// in the status line), the page after a switch to a recording server that cannot be reached (its
// message over the shown server's values), a refusal longer than the bar's room, and the advanced
// page at once and in sync.

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/transactions/TransAdvancedPage.h"
#include "apps/transactions/TransArchivePage.h"
#include "apps/transactions/UpperBoundValidator.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace TransSettingsSectionFile {

const char *kShares = R"([
  {"shareName": "archive", "shareVolume": "volume2", "mountType": 0, "shareId": 2, "sharePath": "/volume2/archive"},
  {"shareName": "wardex", "shareVolume": "volume1", "mountType": 0, "shareId": 1, "sharePath": "/volume1/wardex"},
  {"shareName": "cifs_rec", "shareVolume": "volume1", "mountType": 2, "shareId": 4, "sharePath": "/volume1/cifs_rec"}
])";

const char *kConf = R"({"log_kept_days": 90, "video_kept_days": 30, "limit_by_size": false, "size_limit_gb": 256,
  "archive": true, "archive_path": "/volume2/archive/transactions", "archive_in_text": true,
  "compress_archive": false, "shareId": 2})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

TransArchivePage *Archive()
{
    auto *page = new TransArchivePage(nullptr);
    page->ApplyShares(Parse(kShares));
    page->ApplyConf(Parse(kConf));
    page->SlotUpdateFullPath();
    page->CommitChange();
    return page;
}

TransArchivePage *Refused()
{
    TransArchivePage *page = Archive();
    page->GetLogDaysEdit()->setText(QStringLiteral("30"));
    page->GetVideoBound()->SetUpperBound(30);
    page->GetVideoDaysEdit()->setText(QStringLiteral("60"));
    page->GetSizeCheck()->setChecked(true);
    page->GetSizeEdit()->setText(QStringLiteral("4096"));
    page->GetArchivePathEdit()->clear();
    page->GetShareChoice()->setCurrentIndex(-1);
    for (BorvLineEdit *field : {page->GetLogDaysEdit(), page->GetVideoDaysEdit(), page->GetSizeEdit()})
        field->Validate();
    page->GetShareChoice()->ValidateValue();
    page->IsValidate();
    page->GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(BorvInvalidField::FirstField(page)));
    return page;
}

// A refusal longer than the bar's room (the video days' own reason after the field's name): the
// bar keeps its buttons and shows the whole text.
TransArchivePage *LongRefusal()
{
    TransArchivePage *page = Archive();
    page->GetVideoDaysEdit()->setText(QStringLiteral("120"));
    page->GetVideoDaysEdit()->Validate();
    const QString text = BorvInvalidField::NameOf(page->GetVideoDaysEdit()) + QStringLiteral(": ") +
                         StrTable::LoadStr(StrTable::liveview_alert_adv_rec_over_log);
    page->GetBottomBar()->SlotShowWarning(text);
    return page;
}

QWidget *Unreachable()
{
    auto *holder = new QWidget;
    TransArchivePage *page = Archive();
    page->setParent(holder);
    page->setGeometry(0, 0, 900, 460);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        holder, StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed), ICON_TYPE_NONE, MSG_BTNS_OK);
    if (box) {
        box->setParent(holder);
        box->setWindowFlags(Qt::Widget);
        box->move(220, 120);
        box->show();
    }
    return holder;
}

TransAdvancedPage *Advanced(int mode)
{
    auto *page = new TransAdvancedPage(nullptr);
    Json::Value reply;
    reply["pos_advanced_cfg"]["displayMode"] = mode;
    page->LoadBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
    return page;
}

QWidget *TransSettingsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QSize archiveSize(900, 460);
    grid->addWidget(Titled(QStringLiteral("Archive settings: loaded"), Archive(), archiveSize), 0, 0);
    grid->addWidget(Titled(QStringLiteral("Archive settings: Save refused, every field invalid"), Refused(),
                           archiveSize),
                    0, 1);
    grid->addWidget(Titled(QStringLiteral("Archive settings: the chosen recording server cannot be reached"),
                           Unreachable(), archiveSize),
                    2, 0);
    grid->addWidget(Titled(QStringLiteral("Archive settings: a refusal longer than the bar"), LongRefusal(),
                           QSize(700, 460)),
                    1, 0);
    auto *advanced = new QWidget;
    auto *column = new QVBoxLayout(advanced);
    const QSize advancedSize(560, 240);
    column->addWidget(Titled(QStringLiteral("Advanced settings: at once"), Advanced(TransAdvancedPage::kAtOnce),
                             advancedSize));
    column->addWidget(Titled(QStringLiteral("Advanced settings: in sync"), Advanced(TransAdvancedPage::kInSync),
                             advancedSize));
    grid->addWidget(advanced, 1, 1);
    scroll->setWidget(page);
    return scroll;
}

}  // namespace TransSettingsSectionFile

static const GallerySection kTransSettings(QStringLiteral("Transaction settings"),
                                           &TransSettingsSectionFile::TransSettingsPage);
