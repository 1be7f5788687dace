#include "apps/audio/AudioPatternWidget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/audio/AudioPatternController.h"
#include "apps/audio/AudioPatternDelegate.h"
#include "apps/audio/AudioPatternEditor.h"
#include "apps/audio/AudioPatternRules.h"
#include "apps/audio/AudioPatternThread.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/audio/AudioPatternInfo.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvPlayBtnDelegateHelper.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace AudioPatternWidgetFile {

QStandardItem *TextCell(const QString &text, const QVariant &sortKey)
{
    auto *item = new QStandardItem(text);
    item->setData(sortKey, Qt::UserRole);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

}  // namespace AudioPatternWidgetFile

using namespace AudioPatternWidgetFile;

AudioPatternWidget::AudioPatternWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_AUDIO_PATTERN, id, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
    m_controller = new AudioPatternController(this);
    InitUi();
    connect(m_controller, &AudioPatternController::SigStartLoading, this, &BorvBaseWindow::SigMask);
    connect(m_controller, &AudioPatternController::SigDataRefreshed, this, &BorvBaseWindow::SigUnmask);
    connect(m_controller, &AudioPatternController::SigDataRefreshed, this, &AudioPatternWidget::SlotRefreshData);
    RetranslateUi();
}

AudioPatternWidget::~AudioPatternWidget()
{
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        disconnect(thread, &AudioPatternThread::SigAudioStop, this, &AudioPatternWidget::SlotStopAdoPattern);
        thread->Stop(this);
    }
}

void AudioPatternWidget::InitUi()
{
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(0);

    m_buttonBar = new BorvButtonBar(content);
    m_addBtn = new BorvButton(m_buttonBar);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_editBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_addBtn);
    m_buttonBar->AddButton(m_deleteBtn);
    m_buttonBar->AddButton(m_editBtn);

    m_table = CreateGridBorvTable(content, true);
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    m_table->setModel(m_model);
    m_delegate = new AudioPatternDelegate(m_table);
    m_delegate->SetColumnPlayable(COL_PLAY);
    m_table->SetItemDelegate(m_delegate);
    m_model->setHeaderData(COL_PLAY, Qt::Horizontal, int(BORV_MARKER_PLAY_COLUMN), BORV_ROLE_PLAY_COLUMN);
    m_table->SetSortingEnabled(true, Qt::UserRole, {COL_PLAY});
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->SetMouseResizable(true);
    m_table->SetColumnStretch(COL_PLAY, 1);
    m_table->SetColumnStretch(COL_NAME, 4);
    m_table->SetColumnStretch(COL_DURATION, 2);
    m_table->SetColumnStretch(COL_DESC, 4);
    m_table->SetDblClickBehavior(SLOT(SlotEditAudioPattern()), this);

    m_pageBar = new BorvCategoryPageBar(content);
    m_pageBar->SetLeftPartVisible(false);

    layout->addWidget(m_buttonBar);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_pageBar);
    AddContent(content);

    connect(m_addBtn, &QAbstractButton::clicked, this, &AudioPatternWidget::SlotAddAudioPattern);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &AudioPatternWidget::SlotDeleteAudioPattern);
    connect(m_editBtn, &QAbstractButton::clicked, this, &AudioPatternWidget::SlotEditAudioPattern);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &AudioPatternWidget::SlotPageBtnClicked);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AudioPatternWidget::UpdateButtonEnabledStatus);
    connect(m_delegate->GetPlayBtnHelper(), &BorvPlayBtnDelegateHelper::SigToggled, this,
            &AudioPatternWidget::SlotPlayBtnTicked);
    UpdateButtonEnabledStatus();
}

void AudioPatternWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::audio_pattern_audio_pattern));
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_model->setHeaderData(COL_PLAY, Qt::Horizontal, QString(), Qt::DisplayRole);
    m_model->setHeaderData(COL_NAME, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_name),
                           Qt::DisplayRole);
    m_model->setHeaderData(COL_DURATION, Qt::Horizontal, StrTable::LoadStr(StrTable::audio_pattern_duration),
                           Qt::DisplayRole);
    m_model->setHeaderData(COL_DESC, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_description),
                           Qt::DisplayRole);
    m_pageBar->RetranslateUi();
    // The built-in names and descriptions follow the language: a new list rebuilds them.
    m_controller->SlotRefreshData();
}

void AudioPatternWidget::SlotRefreshData()
{
    const Json::Value &records = m_controller->GetAudioData();
    const QSize icon = m_delegate->GetPlayBtnHelper()->GetIconSize();
    m_table->setUpdatesEnabled(false);
    // The sort proxy lets go of the model while it is refilled: it would place every new row on
    // its own, and 10,000 of them take longer than a frame.
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    if (proxy) {
        proxy->setSourceModel(nullptr);
    }
    m_model->removeRows(0, m_model->rowCount());
    const int count = records.isArray() ? int(records.size()) : 0;
    for (int i = 0; i < count; ++i) {
        const Json::Value &record = records[Json::ArrayIndex(i)];
        auto *play = new QStandardItem;
        play->setEditable(false);
        play->setData(JsonIn(record, "id", 0), kIdRole);
        play->setData(int(Qt::AlignHCenter), Qt::TextAlignmentRole);
        play->setData(QRect(0, 0, icon.width(), icon.height()), BORV_ROLE_HYPERLINK_RECT);
        const QString name = AudioPatternRules::NameText(record);
        const int length = JsonIn(record, "length", 0);
        const QString desc = AudioPatternRules::DescriptionText(record);
        m_model->appendRow({play, TextCell(name, name),
                            TextCell(AudioPatternRules::DurationText(length), AudioPatternRules::DurationKey(length)),
                            TextCell(desc, desc)});
    }
    if (proxy) {
        proxy->setSourceModel(m_model);
        // The header made its sections again at their first width: the columns take their
        // shares of the table anew.
        m_table->ResizeColumns();
    }
    m_pageBar->UpdatePageCount(count);
    m_table->setUpdatesEnabled(true);
    m_table->Sort();
    if (QAbstractItemModel *shown = m_table->model(); shown && shown->rowCount() > 0) {
        m_table->selectionModel()->setCurrentIndex(shown->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    UpdateButtonEnabledStatus();
}

QList<int> AudioPatternWidget::SelectedIds() const
{
    QList<int> ids;
    if (!m_table->selectionModel()) {
        return ids;
    }
    QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_PLAY);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &row : rows) {
        ids.append(row.data(kIdRole).toInt());
    }
    return ids;
}

void AudioPatternWidget::UpdateButtonEnabledStatus()
{
    QList<bool> defaults;
    for (int id : SelectedIds()) {
        AudioPatternInfo info;
        info.id = id;
        // A row the lookup cannot find (an inconsistent list) counts as built-in: nothing to
        // edit or delete by an id the server's list does not confirm.
        const bool found = AudioPatternRules::FindRecord(m_controller->GetAudioData(),
                                                         m_controller->GetRecordCount(), id) != nullptr;
        m_controller->GetAdoPatternInfo(info);
        defaults.append(!found || info.isDefault);
    }
    const AudioPatternRules::ButtonState state = AudioPatternRules::Buttons(defaults);
    m_deleteBtn->setEnabled(state.deleteEnabled);
    m_editBtn->setEnabled(state.editEnabled);
    m_addBtn->setEnabled(true);
}

void AudioPatternWidget::SlotPlayBtnTicked(QModelIndex Index)
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    AudioPatternInfo info;
    info.id = Index.sibling(Index.row(), COL_PLAY).data(kIdRole).toInt();
    const bool play = Index.data(BORV_ROLE_PLAYING).toBool();
    m_controller->GetAdoPatternInfo(info);
    if (!thread) {
        return;
    }
    disconnect(thread, &AudioPatternThread::SigAudioStop, this, &AudioPatternWidget::SlotStopAdoPattern);
    if (play) {
        thread->Stop(nullptr);
        connect(thread, &AudioPatternThread::SigAudioStop, this, &AudioPatternWidget::SlotStopAdoPattern,
                Qt::QueuedConnection);
        thread->SetPatternInfo(this, info);
        thread->Start();
    } else {
        thread->Stop(this);
    }
}

void AudioPatternWidget::SlotStopAdoPattern()
{
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        disconnect(thread, &AudioPatternThread::SigAudioStop, this, &AudioPatternWidget::SlotStopAdoPattern);
        thread->Stop(this);
    }
    m_delegate->GetPlayBtnHelper()->ResetBtnStatus(m_model);
}

void AudioPatternWidget::SlotAddAudioPattern()
{
    SlotStopAdoPattern();
    OpenEditor(ADO_EDIT_ADD, -1);
}

void AudioPatternWidget::SlotEditAudioPattern()
{
    SlotStopAdoPattern();
    if (!m_editBtn->isEnabled()) {
        return;
    }
    const QList<int> ids = SelectedIds();
    if (!ids.isEmpty()) {
        OpenEditor(ADO_EDIT_EDIT, ids.first());
    }
}

void AudioPatternWidget::OpenEditor(int mode, int id)
{
    auto *editor = new AudioPatternEditor(m_controller, static_cast<AUDIO_PATTERN_EDIT_MODE>(mode), id);
    m_editor = editor;
    OpenModalWin(this, editor);
}

void AudioPatternWidget::SlotDeleteAudioPattern()
{
    SlotStopAdoPattern();
    if (!m_deleteBtn->isEnabled()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::audio_pattern_delete_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &AudioPatternWidget::SlotDeleteConfirmed);
    }
}

void AudioPatternWidget::SlotDeleteConfirmed()
{
    QStringList ids;
    for (int id : SelectedIds()) {
        ids.append(QString::number(id));
    }
    if (!ids.isEmpty()) {
        m_controller->DeleteAudioPattern(ids);
    }
}

void AudioPatternWidget::SlotPageBtnClicked()
{
    SlotStopAdoPattern();
    m_controller->SlotRefreshData();
}

AudioPatternEditor *AudioPatternWidget::GetEditor() const
{
    return m_editor.data();
}
