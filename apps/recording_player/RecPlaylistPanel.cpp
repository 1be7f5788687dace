/*
 * Builds the side panel in two stages and keeps its page, heading and count line in step with two
 * item models. The constructor makes the body and the shadowed holder around it, then hides the
 * panel; InitExpandPanel later puts a header on top. The page asked for lives in m_pageIndex, and
 * UpdateExplistIndex turns it into the page on show by looking at the row count. Nothing here
 * watches the models, so whoever adds or removes rows must call UpdateExplistIndex or
 * UpdateExpandCount afterwards. User actions in the lists go straight to the receiver's slots.
 */
#include "apps/recording_player/RecPlaylistPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/recording_player/BookmarkDelegate.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/PlayListTitleBtn.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace RecPlaylistPanelFile {

constexpr int kCountHeight = 30;

Skin *S()
{
    return GetSkinInstance();
}

QString Colour(int module, int key)
{
    // HexRgb gives "#rrggbb" and drops the alpha channel, so a translucent skin colour turns
    // opaque in the style sheets built from it.
    return S()->GetColor(module, key).name(QColor::HexRgb);
}

// A widget over its siblings that lets the mouse through.
QWidget *Overlay(QWidget *parent)
{
    auto *overlay = new QWidget(parent);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return overlay;
}

}  // namespace RecPlaylistPanelFile
using namespace RecPlaylistPanelFile;

// The models and the delegate must be stored before InitExpandBody, which hands them to the views,
// and the body must exist before InitHolder, which moves it into the holder. The tabs and the
// title button stay null until InitExpandPanel runs.
RecPlaylistPanel::RecPlaylistPanel(QWidget *parent, QStandardItemModel *playlist, QStandardItemModel *bookmarks,
                                   BorvListDelegate *delegate, QObject *receiver)
    : QWidget(parent), m_playlist(playlist), m_bookmarks(bookmarks), m_delegate(delegate)
{
    setObjectName(QStringLiteral("RecPlaylistPanel"));
    InitExpandBody(receiver);
    InitHolder();
    // An explicit hide keeps the panel closed when its parent window is shown; it takes a
    // setVisible(true) to open it.
    hide();
}

void RecPlaylistPanel::InitExpandBody(QObject *receiver)
{
    m_body = new QWidget(this);
    m_pages = new QStackedWidget(m_body);
    m_view = new BorvListView(m_pages);
    m_view->setObjectName(QStringLiteral("RecPlaylistView"));
    m_view->setModel(m_playlist);
    m_view->SetItemDelegate(m_delegate);
    m_bookmarkView = new BorvMultiSelectListView(m_pages);
    m_bookmarkView->setObjectName(QStringLiteral("RecBookmarkView"));
    m_bookmarkView->setModel(m_bookmarks);
    m_bookmarkDelegate = new BookmarkDelegate(m_bookmarkView, 0);
    m_bookmarkView->SetItemDelegate(m_bookmarkDelegate);
    m_empty = new BorvEmptyWidget(m_pages, StrTable::smartsearch_no_item_list);
    m_count = new QLabel(m_body);

    m_count->setStyleSheet(QStringLiteral("QLabel{border: 0px; border-top: 1px solid %1; color: %2; font-size: %3px;}")
                               .arg(Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEPERATOR_COLOR),
                                    Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
                                    QString::number(S()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))));
    m_count->setFixedHeight(kCountHeight);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // UpdateExpandCount writes span markup into this label, which plain text format would show
    // literally.
    m_count->setTextFormat(Qt::RichText);

    m_pages->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pages->setContentsMargins(0, 0, 0, 0);
    // The order of these three calls fixes the page numbers and must match the PAGE enum: playlist
    // 0, bookmarks 1, empty page 2.
    m_pages->addWidget(m_view);
    m_pages->addWidget(m_bookmarkView);
    m_pages->addWidget(m_empty);

    // The lowest rows fade out under the mask strip.
    auto *container = new QWidget(m_body);
    auto *stack = new QStackedLayout(container);
    // StackAll keeps both layers visible with the current one on top. The first widget added
    // becomes current, so the fade must be added before the pages; it lets mouse events through,
    // and the rows below still get their clicks.
    stack->setStackingMode(QStackedLayout::StackAll);
    QWidget *fade = Overlay(container);
    auto *fadeLayout = new QVBoxLayout(fade);
    fadeLayout->setContentsMargins(0, 0, 0, 0);
    fadeLayout->setSpacing(0);
    // The stretch takes the free height and pushes the mask strip down to the bottom edge.
    fadeLayout->addStretch();
    auto *mask = new QWidget(fade);
    mask->setObjectName(QStringLiteral("PlaylistMaskBottom"));
    mask->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mask->setFixedHeight(S()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_BTM_HEIGHT));
    mask->setStyleSheet(QStringLiteral("#PlaylistMaskBottom{background: transparent; border-image: url(%1);}")
                            .arg(S()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::MASK_BTM)));
    fadeLayout->addWidget(mask);
    stack->addWidget(fade);
    stack->addWidget(m_pages);

    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(container, 1);
    layout->addWidget(m_count, 0);

    // SLOT() strings are matched by name at run time, so renaming one of these slots in the
    // receiver, or changing its parameters, still compiles.
    m_view->SetPlayBehavior(SLOT(SlotLogThenPlayItemOnPlaylist(QModelIndex)), receiver);
    m_view->SetDblClickBehavior(SLOT(SlotLogThenPlayItemOnPlaylist(QModelIndex)), receiver);
    m_view->SetDelItemBehavior(SLOT(SlotHandleItemDeleted(QModelIndex)), receiver);
    m_bookmarkView->SetDblClickBehavior(SLOT(SlotBkmListDbClicked(QModelIndex)), receiver);
    // Local copies let the menu conditions below capture the delegate and the view by value,
    // without capturing the panel.
    BookmarkDelegate *delegate = m_bookmarkDelegate;
    BorvMultiSelectListView *view = m_bookmarkView;
    // Editing needs exactly one selected row: with none or with two the condition is false.
    // selectedRows() counts a row only if all of its columns are selected.
    m_bookmarkView->AddContextMenuItem(
        StrTable::event_edit_the_bookmark, SLOT(SlotEditBkmFromMenu()),
        [delegate, view] { return delegate->IsBtnEnabled() && view->selectionModel()->selectedRows().size() == 1; },
        receiver);
    m_bookmarkView->AddContextMenuItem(
        StrTable::event_delete_bookmark, SLOT(SlotDeleteBkmFromMenu()),
        [delegate, view] { return delegate->IsBtnEnabled() && !view->selectionModel()->selectedRows().isEmpty(); },
        receiver);
    connect(m_bookmarkDelegate, &BookmarkDelegate::SigShowContextMenu, m_bookmarkView,
            &BorvListView::SlotShowContextMenu);
}

void RecPlaylistPanel::InitHolder()
{
    // The video area casts a shadow onto the panel's left edge.
    auto *holder = new QWidget(this);
    auto *stack = new QStackedLayout(holder);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setSpacing(0);
    QWidget *shadow = Overlay(holder);
    auto *shadowLayout = new QHBoxLayout(shadow);
    shadowLayout->setContentsMargins(0, 0, 0, 0);
    shadowLayout->setSpacing(0);
    auto *strip = new QWidget(shadow);
    strip->setObjectName(QStringLiteral("PlaylistShadowLeft"));
    strip->setFixedWidth(S()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::SHADOW_RIGHT_WIDTH));
    strip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    strip->setStyleSheet(QStringLiteral("#PlaylistShadowLeft{background: transparent; border-image: url(%1);}")
                             .arg(S()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_RIGHT)));
    shadowLayout->addWidget(strip);
    shadowLayout->addStretch();
    stack->addWidget(shadow);
    // The body was created as a child of the panel itself; it moves under the holder so that the
    // shadow strip and the body share one stack. The shadow is added first and therefore stays on
    // top.
    m_body->setParent(holder);
    stack->addWidget(m_body);

    m_layout = new QVBoxLayout(this);
    // The top margin lies above the header too, because InitExpandPanel inserts the header into
    // this same layout at position 0.
    m_layout->setContentsMargins(0, S()->GetInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH), 0,
                                 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(holder, 1);
}

// The first call decides the kind of header for good: after a call with false, a later call with
// true still leaves the plain heading. The header gets its text from RetranslateUi at the end, as
// InitExpandTitle sets none.
void RecPlaylistPanel::InitExpandPanel(bool withTabs)
{
    if (m_headerBuilt) {
        return;
    }
    m_headerBuilt = true;
    auto *title = new QWidget(this);
    InitExpandTitle(title, withTabs);
    m_layout->insertWidget(0, title, 0);
    if (withTabs) {
        // The page changes on pressed, so already when the mouse button goes down.
        // QAbstractButton::click() emits pressed as well, which is what ShowBookmarkPage relies
        // on.
        connect(m_playlistTab, &QAbstractButton::pressed, this, [this] {
            m_pageIndex = PAGE_PLAYLIST;
            UpdateExplistIndex();
        });
        connect(m_bookmarkTab, &QAbstractButton::pressed, this, [this] {
            m_pageIndex = PAGE_BOOKMARK;
            UpdateExplistIndex();
        });
    }
    RetranslateUi();
}

// Makes either the two tabs or the title button and leaves the other pointers null. The other
// methods tell the two kinds of header apart by testing those pointers.
void RecPlaylistPanel::InitExpandTitle(QWidget *title, bool withTabs)
{
    auto *layout = new QHBoxLayout(title);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (withTabs) {
        m_tabGroup = new QButtonGroup(this);
        m_tabGroup->setExclusive(true);
        m_playlistTab = new PlayListTitleBtn(title);
        m_bookmarkTab = new PlayListTitleBtn(title);
        m_playlistTab->setObjectName(QStringLiteral("PlaylistTab"));
        m_bookmarkTab->setObjectName(QStringLiteral("BookmarkTab"));
        m_tabGroup->addButton(m_playlistTab);
        m_tabGroup->addButton(m_bookmarkTab);
        // Matches the initial m_pageIndex, PAGE_PLAYLIST. setChecked does not emit pressed, so no
        // page change is triggered here.
        m_playlistTab->setChecked(true);
        layout->addWidget(m_playlistTab, 1);
        layout->addWidget(m_bookmarkTab, 1);
        return;
    }
    m_titleBtn = new BorvFlatButton(title);
    m_titleBtn->setObjectName(QStringLiteral("PlaylistTitle"));
    // The list's title bar spans the list, as the pair of tabs does.
    m_titleBtn->setProperty("vtryFillsWidth", true);
    m_titleBtn->setStyleSheet(
        QStringLiteral("QPushButton{background-color: %1; color: %2; font-size: %3px; font-weight: bold; border: none; "
                       "padding-left: 5px; padding-right: 5px;}")
            .arg(Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PLAYER_INFOBAR_BG_COLOR_GRAY),
                 Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::PLAYER_INFOBAR_TEXT_COLOR_GRAY),
                 QString::number(S()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))));
    m_titleBtn->setFixedHeight(S()->GetInt(SKIN_MODULE::BORV_PLAYER_INFO_BAR, SKIN_BORV_PLAYER_INFO_BAR::INFO_BAR_HEIGHT));
    m_titleBtn->setEnabled(false);
    layout->addWidget(m_titleBtn, 1);
}

// Goes through click() so that the checked tab, m_pageIndex and the page on show change together.
// Without a bookmark tab, or with it already checked, nothing happens.
void RecPlaylistPanel::ShowBookmarkPage()
{
    if (m_bookmarkTab && !m_bookmarkTab->isChecked()) {
        m_bookmarkTab->click();
    }
}

// The flag also chooses the heading: RetranslateUi shows the event_playlist text for a deletable
// list and event_auto_playlist otherwise, so the texts are refreshed here.
void RecPlaylistPanel::SetPlayListItemDeletable(bool deletable)
{
    m_deletable = deletable;
    m_delegate->SetDeleteItemEnable(deletable);
    RetranslateUi();
}

// Gives an empty string until the header has been built.
QString RecPlaylistPanel::GetTitleText() const
{
    if (m_playlistTab) {
        return m_playlistTab->GetCompleteText();
    }
    return m_titleBtn ? m_titleBtn->GetCompleteText() : QString();
}

// Can differ from GetPageIndex: with the bookmark tab chosen and no bookmarks, that returns 1 and
// this returns 2.
int RecPlaylistPanel::GetShownPage() const
{
    return m_pages->currentIndex();
}

// An empty model shows PAGE_EMPTY but leaves m_pageIndex alone. With page 1 chosen, 0 bookmarks
// show page 2, and once 3 bookmarks are there the next call shows page 1 again.
void RecPlaylistPanel::UpdateExplistIndex()
{
    const QStandardItemModel *model = m_pageIndex == PAGE_BOOKMARK ? m_bookmarks : m_playlist;
    m_pages->setCurrentIndex(model->rowCount() > 0 ? m_pageIndex : PAGE_EMPTY);
    UpdateExpandCount();
}

// Counts the rows of the chosen page's model, so the line reads 0 while the empty page is on show.
void RecPlaylistPanel::UpdateExpandCount()
{
    const int rows = (m_pageIndex == PAGE_BOOKMARK ? m_bookmarks : m_playlist)->rowCount();
    // This form of arg() replaces its markers in a single pass, so a percent sign and digit inside
    // the translated word would not be taken for a marker.
    m_count->setText(QStringLiteral("<span style=\"color: %1; font-weight: bold;\">%2</span> %3")
                         .arg(Colour(SKIN_MODULE::GENERAL, SKIN_GENERAL::INFO_BLUE_COLOR), QString::number(rows),
                              StrTable::LoadStr(StrTable::vtry_common_items)));
}

void RecPlaylistPanel::RetranslateUi()
{
    const QString title = StrTable::LoadStr(m_deletable ? StrTable::event_playlist : StrTable::event_auto_playlist);
    // One test covers both tabs, since they are created together. Before the header exists neither
    // branch runs and just the body's texts are refreshed.
    if (m_playlistTab) {
        m_playlistTab->setText(title);
        m_bookmarkTab->setText(StrTable::LoadStr(StrTable::event_bookmark));
    } else if (m_titleBtn) {
        m_titleBtn->setText(title);
    }
    m_empty->RetranslateUi();
    m_bookmarkView->RetranslateUi();
    UpdateExpandCount();
}
