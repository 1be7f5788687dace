// The apps gallery's log centre rules: the Rules tab grouped (only "System" open, "UNKNOW"
// collapsed) and with a category chosen in its filter; the batch-edit settings form with
// applied rows in edit mode and in preview mode; and the server form with its rows, with a
// keyword, and with a keyword that leaves its empty hint.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/log/LogAdvancedWidget.h"
#include "apps/log/LogServerMultiSelectDelegate.h"
#include "apps/log/LogServerMultiSelectForm.h"
#include "apps/log/LogSettingsEditForm.h"
#include "apps/log/LogSettingsEditFormDelegate.h"
#include "core/VTRYJson.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"

namespace LogRulesSectionFile {

// The whole reply, with its records under "data", unlike a bare array. Each VTRYLogType occurs
// once, which lets SettingsForm pick records by it. The last two records cover a missing
// logTypeKey and one named as having no text, and one record has the group 99, far from the
// others.
const char *kReply = R"({"data": [
  {"logGrp": 0, "VTRYLogType": 1, "enable": true, "logTypeKey": "msg_started"},
  {"logGrp": 0, "VTRYLogType": 2, "enable": false, "logTypeKey": "msg_stopped"},
  {"logGrp": 2, "VTRYLogType": 10, "enable": true, "logTypeKey": "msg_cam_deleted"},
  {"logGrp": 2, "VTRYLogType": 11, "enable": false, "logTypeKey": "msg_cam_enabled"},
  {"logGrp": 6, "VTRYLogType": 3, "enable": true, "logTypeKey": "login"},
  {"logGrp": 16, "VTRYLogType": 20, "enable": false, "logTypeKey": "iomodule_added"},
  {"logGrp": 7, "VTRYLogType": 29, "enable": true, "logTypeKey": "msg_user_added"},
  {"logGrp": 99, "VTRYLogType": 50, "enable": true, "logTypeKey": "msg_generic_setting_change"},
  {"logGrp": 0, "VTRYLogType": 51, "enable": false},
  {"logGrp": 2, "VTRYLogType": 52, "enable": true, "logTypeKey": "no_such_key"}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The size is applied without a check, so each caller must pass a real one; a default QSize() will
// not do here.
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

// The tab builds itself when first shown and then asks the server, which the gallery has not:
// the fixture reply follows that request; a category is then chosen when asked.
QWidget *Rules(int categ)
{
    auto *rules = new LogAdvancedWidget(nullptr);
    const Json::Value reply = Parse(kReply);
    // The lambda runs later from the event loop, when this function has long returned, so it holds
    // its own copies of the reply and the category. With the tab as context object, the connection
    // ends when the tab is destroyed. Every further mask signal applies the reply again.
    QObject::connect(
        rules, &LogAdvancedWidget::SigMaskAll, rules,
        [rules, reply, categ] {
            rules->ApplyReply(reply, false);
            // A negative category leaves the filter as it is: Rules(-1) shows the grouped list,
            // Rules(2) picks the entry with category 2's title. Looking it up by title keeps the
            // choice independent of the order of the entries.
            if (categ >= 0) {
                rules->GetCategFilter()->setCurrentIndex(rules->GetCategFilter()->findText(
                    LogAdvancedWidget::GetLogCategTitle(categ)));
            }
        },
        Qt::QueuedConnection);
    return rules;
}

// Types 1 (applied, enabled), 10 (applied, off) and 29 (applied, enabled) marked.
QWidget *SettingsForm(QMap<QString, Json::Value> *records, int mode)
{
    auto *form = new LogSettingsEditForm(nullptr);
    form->UpdateSettingsTable(records);
    form->SlotExpandAll();
    QStandardItemModel *model = form->GetSourceModel();
    BorvCheckBoxDelegateHelper *helper = form->GetDelegate()->GetCheckBoxHelper();
    for (auto it = records->cbegin(); it != records->cend(); ++it) {
        // A record without a type reads as -1, which matches none of the three and is skipped.
        const int type = JsonIn(it.value(), "VTRYLogType", -1);
        if (type != 1 && type != 10 && type != 29) {
            continue;
        }
        // The map runs in key order, which need not be the table's order, so the row is looked up
        // by key.
        const int row = form->RowOf(it.key());
        helper->ToggleMessage(model, model->index(row, 1));
        // Type 10 gets the toggle in column 1 only, which makes it the applied but switched-off
        // row; types 1 and 29 get columns 1 and 2.
        if (type != 10) {
            helper->ToggleMessage(model, model->index(row, 2));
        }
    }
    // The mode comes last, so the edit form (0) and the preview form (1) start from the same
    // marked rows.
    form->SlotSetFormMode(mode);
    return form;
}

// The table is filled first, since the tick needs row 0 to exist. The tick is set before the
// keyword, so all three forms have the same row ticked, whether or not the keyword then leaves it
// in view.
QWidget *ServerForm(const QString &keyword)
{
    auto *form = new LogServerMultiSelectForm(nullptr);
    form->UpdateServerTable();
    QStandardItemModel *model = form->GetModel();
    form->GetDelegate()->GetCheckBoxHelper()->ToggleMessage(model, model->index(0, 1));
    form->GetFilterBox()->setText(keyword);
    return form;
}

QWidget *LogRulesPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Both settings forms are given a pointer to this map, so it is static and outlives the page.
    // It is filled on the first call only: a page built again gets the same map, with any change
    // made through that pointer.
    static QMap<QString, Json::Value> records = LogAdvancedWidget::ReadRecords(Parse(kReply));
    grid->addWidget(Titled(QStringLiteral("Rules: System open, UNKNOW collapsed"), Rules(-1), QSize(520, 420)), 0, 0);
    grid->addWidget(Titled(QStringLiteral("Rules: Camera chosen"), Rules(2), QSize(520, 420)), 0, 1);
    grid->addWidget(Titled(QStringLiteral("Batch settings: edit mode, three applied"), SettingsForm(&records, 0),
                           QSize(520, 420)),
                    0, 2);
    grid->addWidget(Titled(QStringLiteral("Batch settings: preview mode"), SettingsForm(&records, 1), QSize(520, 420)),
                    1, 0);
    grid->addWidget(Titled(QStringLiteral("Servers: the host ticked"), ServerForm(QString()), QSize(520, 220)), 1, 1);
    // Two server forms share one cell of the grid: 180 high each, they fit beside the 420 high
    // settings form in the same row.
    auto *column = new QVBoxLayout;
    column->addWidget(Titled(QStringLiteral("Servers: keyword \"host\""), ServerForm(QStringLiteral("host")),
                             QSize(520, 180)));
    column->addWidget(Titled(QStringLiteral("Servers: keyword without a match"), ServerForm(QStringLiteral("zzz")),
                             QSize(520, 180)));
    grid->addLayout(column, 1, 2);
    return page;
}

}  // namespace LogRulesSectionFile

static const GallerySection kLogRules(QStringLiteral("Log centre rules"), &LogRulesSectionFile::LogRulesPage);
