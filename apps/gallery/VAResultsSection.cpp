// The apps gallery's detection results: result rows locked, triggering, of a deleted task,
// without a recording, without a snapshot and one of each analyze type; and the results filter
// panel with every condition on (two tasks of three ticked, People and a custom label excluded);
// the action buttons of one selected playable result in a task's entry, per set of rights.

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/log/FilterGrid.h"
#include "apps/recording/RecLabel.h"
#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "apps/videoanalytics/VAHistoryFilter.h"
#include "apps/videoanalytics/VALabelFilter.h"
#include "apps/videoanalytics/VAResultRules.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvListView.h"

namespace VAResultsSectionFile {

Json::Value Parse(const std::string &text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A snapshot of our own: a floor, a wall and a box.
QPixmap Snapshot(const QColor &box)
{
    QPixmap pixmap(160, 90);
    pixmap.fill(QColor(88, 96, 104));
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 160, 40, QColor(150, 160, 170));
    painter.setPen(QPen(box, 3));
    painter.drawRect(60, 30, 36, 44);
    return pixmap;
}

QStandardItemModel *Rows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    const char *const records[] = {
        R"({"id": 1, "taskName": "Gate", "analyze_type": 1, "startTime": 1767200000, "stopTime": 1767200600,
            "event_size_bytes": 15728640, "archived": true, "systemLabel": 1, "comment": "Courier at the gate"})",
        R"({"id": 2, "taskName": "Dock", "analyze_type": 8, "startTime": 1767200100, "recording": true,
            "event_size_bytes": 2097152, "systemLabel": 2})",
        R"({"id": 3, "taskName": "Yard", "deleted": true, "analyze_type": 2, "startTime": 1767200200,
            "stopTime": 1767200205, "event_size_bytes": 1048576})",
        R"({"id": 4, "taskName": "Hall", "analyze_type": 0, "startTime": 1767200300, "stopTime": 1767200360,
            "event_size_bytes": 0})",
        R"({"id": 5, "taskName": "Store room", "analyze_type": 4, "startTime": 1767200400, "stopTime": 1767200460,
            "event_size_bytes": 3145728})",
        R"({"id": 6, "taskName": "Shelf", "analyze_type": 5, "startTime": 1767200500, "stopTime": 1767200520,
            "event_size_bytes": 1048576})",
        R"({"id": 7, "taskName": "Entrance", "analyze_type": 3, "startTime": 1767200600, "stopTime": 1767200900,
            "event_size_bytes": 8388608})",
        R"({"id": 8, "taskName": "Lobby ceiling", "analyze_type": 6, "startTime": 1767200700, "stopTime": 1767200800,
            "event_size_bytes": 4194304})",
    };
    const QColor boxes[] = {QColor(230, 60, 40), QColor(240, 200, 40), QColor(60, 200, 90), QColor(),
                            QColor(), QColor(90, 140, 240), QColor(200, 80, 200), QColor(40, 200, 220)};
    int row = 0;
    for (const char *record : records) {
        auto *item = new QStandardItem;
        VAUtils::SetRecItemData(item, Parse(record), 0, nullptr);
        if (boxes[row].isValid()) {
            item->setData(Snapshot(boxes[row]), Qt::DecorationRole);
        }
        model->appendRow(item);
        ++row;
    }
    return model;
}

QList<RecLabel> Labels()
{
    QList<RecLabel> labels;
    for (const VA_EvtLabelInfo &info : VAUtils::GetDefaultEvtLabelInfoList()) {
        RecLabel label(RecLabel::LABEL_CATEG_SYSTEM, int(info.labelType));
        label.text = StrTable::LoadStr(static_cast<StrTable::StringID>(info.labelStrId));
        label.background = QColor(info.bgColor);
        label.textColor = QColor(info.fgColor);
        labels.append(label);
    }
    RecLabel custom(RecLabel::LABEL_CATEG_CUSTOM, 1);
    custom.text = QStringLiteral("Courier");
    custom.background = QColor(QStringLiteral("#2F6FB5"));
    custom.textColor = RecLabel::TextColorFor(custom.background);
    labels.append(custom);
    return labels;
}

// One line of action buttons, enabled as the results tab enables them for these rights.
QWidget *ActionLine(QWidget *parent, const QString &title, bool play, bool lock, bool download, bool remove)
{
    VAResultRules::ButtonInput in;
    VAResultRules::SelRow selected;
    selected.playable = true;
    in.selected << selected;
    in.privPlay = play;
    in.privLock = lock;
    in.privDownload = download;
    in.privDelete = remove;
    in.totalCount = 12;
    in.currentEntryAll = false;
    in.rowCount = 12;
    const VAResultRules::ButtonState state = VAResultRules::ComputeButtons(in);
    auto *line = new QWidget(parent);
    auto *column = new QVBoxLayout(line);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(title, line));
    auto *buttons = new QHBoxLayout;
    const QList<QPair<StrTable::StringID, bool>> faces{
        {StrTable::event_event_play, state.play},
        {StrTable::event_event_export, state.download},
        {StrTable::event_archive_lock_selected, state.lockSelected},
        {StrTable::event_delete_selected, state.deleteSelected},
        {StrTable::vtry_common_common_delete_all, state.deleteAll}};
    for (const auto &face : faces) {
        auto *button = new BorvButton(line);
        button->setText(StrTable::LoadStr(face.first));
        button->setEnabled(face.second);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    return line;
}

QWidget *ResultsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);

    // Gate is locked and labelled People; Dock, still triggering, Transportation.
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Locked, triggering, deleted task, no recording, no snapshot, each type"), page));
    auto *list = new BorvListView(page);
    auto *delegate = new VAHistoryDelegate(list);
    delegate->SlotLabelChanged(Labels());
    QStandardItemModel *model = Rows(list);
    list->setModel(model);
    list->SetItemDelegate(delegate);
    list->setFixedSize(820, 760);
    left->addWidget(list);
    left->addStretch(1);
    row->addLayout(left);

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("The filter panel, every condition on"), page));
    auto *host = new QWidget(page);
    host->setFixedSize(620, 560);
    auto *button = new BorvFilterButton(host);
    button->move(540, 8);
    auto *tasks = new VATaskData(host, 0);
    tasks->RefreshBack(true, Parse(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 7, "name": "Dock"},
                                                {"id": 9, "name": "Yard"}]})"),
                       Json::Value(), {});
    auto *filter = new VAHistoryFilter(host, button, tasks);
    filter->SlotUpdateLabelOption(Labels());
    BorvFilterWidget *panel = filter->GetPanel();
    for (QWidget *field :
         {static_cast<QWidget *>(filter->GetTypeField()), static_cast<QWidget *>(filter->GetLockField()),
          static_cast<QWidget *>(filter->GetLabelFilter()), static_cast<QWidget *>(filter->GetCommentField()),
          static_cast<QWidget *>(filter->GetStartField()), static_cast<QWidget *>(filter->GetEndField()),
          static_cast<QWidget *>(filter->GetTaskGrid())}) {
        panel->SetCompCheckBoxCheck(field, true);
    }
    filter->GetLockField()->SelectByData(VAHistoryFilter::kLockedNo, -1);
    filter->GetLabelFilter()->GetOperField()->SelectByData(VALabelFilter::kOperExclude, -1);
    filter->GetLabelFilter()->GetLabelField()->SetMode(QList<int>{1, -1});
    filter->GetCommentField()->setText(QStringLiteral("courier"));
    filter->GetTaskGrid()->SetCheckAndUncheckOther({3, 9});
    right->addWidget(host);
    panel->Show();
    right->addWidget(new QLabel(QStringLiteral("Action buttons, one playable result selected, by rights"), page));
    right->addWidget(ActionLine(page, QStringLiteral("Every right"), true, true, true, true));
    right->addWidget(ActionLine(page, QStringLiteral("Play and download only"), true, false, true, false));
    right->addWidget(ActionLine(page, QStringLiteral("Lock and delete only"), false, true, false, true));
    right->addWidget(ActionLine(page, QStringLiteral("No right"), false, false, false, false));
    right->addStretch(1);
    row->addLayout(right);
    return page;
}

}  // namespace VAResultsSectionFile

static const GallerySection kVAResults(QStringLiteral("Detection results"), &VAResultsSectionFile::ResultsPage);
