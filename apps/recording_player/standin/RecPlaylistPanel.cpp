#include "apps/recording_player/standin/RecPlaylistPanel.h"

#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/BorvFlatButton.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

RecPlaylistPanel::RecPlaylistPanel(QWidget *parent, QStandardItemModel *playlist, BorvListDelegate *delegate,
                                   QObject *receiver)
    : QWidget(parent), m_playlist(playlist), m_delegate(delegate)
{
    m_bookmarks = new QStandardItemModel(this);
    m_title = new BorvFlatButton(this);
    m_title->setEnabled(false);
    m_title->setFixedHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER_INFO_BAR, SKIN_BORV_PLAYER_INFO_BAR::INFO_BAR_HEIGHT));
    m_title->setStyleSheet(QStringLiteral("QPushButton{font-weight: bold; border: none; padding-left: 5px; "
                                          "padding-right: 5px;}"));
    m_pages = new QStackedWidget(this);
    m_view = new BorvListView(m_pages);
    m_view->setObjectName(QStringLiteral("RecPlaylistView"));
    m_view->setModel(m_playlist);
    m_view->SetItemDelegate(m_delegate);
    m_view->SetPlayBehavior(SLOT(SlotLogThenPlayItemOnPlaylist(QModelIndex)), receiver);
    m_view->SetDblClickBehavior(SLOT(SlotLogThenPlayItemOnPlaylist(QModelIndex)), receiver);
    m_view->SetDelItemBehavior(SLOT(SlotHandleItemDeleted(QModelIndex)), receiver);
    m_empty = new BorvEmptyWidget(m_pages, StrTable::smartsearch_no_item_list);
    m_pages->addWidget(m_view);
    m_pages->addWidget(new QWidget(m_pages));  // the bookmark page
    m_pages->addWidget(m_empty);
    m_count = new QLabel(this);
    m_count->setFixedHeight(30);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_count);
    hide();
}

void RecPlaylistPanel::InitExpandPanel(bool withTabs)
{
    m_withTabs = withTabs;
}

void RecPlaylistPanel::SetPlayListItemDeletable(bool deletable)
{
    m_deletable = deletable;
    m_delegate->SetDeleteItemEnable(deletable);
    RetranslateUi();
}

QString RecPlaylistPanel::GetTitleText() const
{
    return m_title->text();
}

void RecPlaylistPanel::UpdateExplistIndex()
{
    m_pages->setCurrentIndex(m_playlist->rowCount() > 0 ? 0 : 2);
    UpdateExpandCount();
}

void RecPlaylistPanel::UpdateExpandCount()
{
    const QString colour =
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::INFO_BLUE_COLOR).name(QColor::HexRgb);
    m_count->setText(QStringLiteral("<span style=\"color: %1; font-weight: bold;\">%2</span> %3")
                         .arg(colour, QString::number(m_playlist->rowCount()),
                              StrTable::LoadStr(StrTable::vtry_common_items)));
}

void RecPlaylistPanel::RetranslateUi()
{
    m_title->setText(StrTable::LoadStr(m_deletable ? StrTable::event_playlist : StrTable::event_auto_playlist));
    m_empty->RetranslateUi();
    UpdateExpandCount();
}
