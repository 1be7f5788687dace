// Gallery sections of the recording player's floating widgets and panels.
// "Player bookmarks": bookmark rows of both styles (buttons disabled, a hovered edit button, long
// texts), the setting menu (new, editing, an invalid time), the hover list, and the progress slider
// with marks (two merged) and an editing mark.
// "Player panels": the fade-out image in both play-again looks, the setting panel, and the
// playlist panel with tabs, without tabs and empty.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/Bookmark.h"
#include "apps/recording/RecPlaylistDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "apps/recording_player/FadeOutImgWidget.h"
#include "apps/recording_player/RecBookmarkListMenu.h"
#include "apps/recording_player/RecBookmarkSettingMenu.h"
#include "apps/recording_player/RecPlayerSettingItem.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/recording_player/RecSettingPanel.h"
#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/slider/BorvProgressSlider.h"

namespace RecordingPlayerBookmarksSectionFile {

// Shows the recording player's bookmark widgets and side panels in fixed states, without a player.
// Times are counted from this constant: Rows makes bookmarks at offsets from it, and Recording and
// Playlist make recordings that start at or after it. Each helper builds one widget with the
// models it needs, and BookmarksPage and PanelsPage lay the results out under captions. Widgets
// that normally float over a player are told not to follow their anchor's window, then reparented
// into a holder and shown.
constexpr qint64 kStart = 1704268800;

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel{color: #575D61; font-weight: bold;}"));
    return label;
}

// Builds the bookmark model, owned by owner. The offsets are seconds, so 3723 is 1:02:03, and the
// empty comment covers a row with a name only.
QStandardItemModel *Rows(QObject *owner, bool longTexts)
{
    auto *model = new QStandardItemModel(owner);
    const struct
    {
        int offset;
        const char *name;
        const char *comment;
    } rows[] = {{12, "Gate", "Opened by the courier"},
                {95, "Van at the dock", ""},
                {3723, "A name that runs on past the width of the row", "A comment that is much longer than "
                                                                          "one line of the list can hold"}};
    int id = 1;
    for (const auto &row : rows) {
        // id is the number the next bookmark will get, so short lists stop after two rows, before
        // the long one at 3723 s.
        if (!longTexts && id == 3) {
            break;
        }
        Bookmark bookmark;
        bookmark.id = id++;
        bookmark.timestamp = kStart + row.offset;
        bookmark.name = QString::fromUtf8(row.name);
        bookmark.comment = QString::fromUtf8(row.comment);
        // The item gets the start time as well, the base the timestamp was made from: 1704268812
        // against 1704268800 is 12 s.
        model->appendRow(bookmark.ToItem(kStart));
    }
    return model;
}

// A list of bookmark rows; hoverRow >= 0 puts the pointer over that row's first clickable button.
QWidget *RowList(QWidget *parent, int style, bool enabled, int hoverRow)
{
    auto *view = style == 0 ? new BorvMultiSelectListView(parent) : new BorvListView(parent);
    // The view is the model's owner, so both go away together. The long list is used, and its
    // three rows are what the height below counts on.
    view->setModel(Rows(view, true));
    auto *delegate = new BookmarkDelegate(view, style);
    view->SetItemDelegate(delegate);
    delegate->SetBtnEnabled(enabled);
    // Three rows of the delegate's height, plus 4 px; a change in the number of rows in Rows needs
    // a change here.
    view->setFixedSize(style == 0 ? 305 : 208, 3 * delegate->GetHeight() + 4);
    if (hoverRow >= 0) {
        // The two styles have different buttons to hover: the more button in the panel rows, the
        // edit button in the hover list.
        const int kind = style == 0 ? BookmarkDelegate::BTN_MORE : BookmarkDelegate::BTN_EDIT;
        QStyleOptionViewItem option;
        option.rect = view->visualRect(view->model()->index(hoverRow, 0));
        // A view that has not been laid out can return an empty rectangle. The row's place is then
        // worked out from the row height: row 1 starts one height down.
        if (option.rect.isEmpty()) {
            option.rect = QRect(0, hoverRow * delegate->GetHeight(), view->width(), delegate->GetHeight());
        }
        // The real pointer is not moved. A made-up move event at the button's centre goes straight
        // to the delegate, with the same row rectangle that the button position was computed from.
        QMouseEvent move(QEvent::MouseMove, QPointF(delegate->GetBtnRect(kind, option.rect).center()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        delegate->editorEvent(&move, view->model(), option, view->model()->index(hoverRow, 0));
    }
    return view;
}

// Fills in only id, source kind, start and stop. The length is in seconds, and the caller's model
// takes the item over.
QStandardItem *Recording(int id, qint64 length)
{
    auto *item = new QStandardItem();
    item->setData(id, REC_ROLE_ID);
    item->setData(REC_SRC_RECORDING, REC_ROLE_SRC_KIND);
    item->setData(kStart, REC_ROLE_START_TIME);
    item->setData(kStart + length, REC_ROLE_STOP_TIME);
    return item;
}

// The setting menu pinned open in a holder of its size.
QWidget *Menu(QWidget *parent, int mode)
{
    auto *holder = new QWidget(parent);
    const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::SETTING_MENU_SIZE);
    // The extra 30 px leave room for the anchor, which lies 24 px beyond the menu's size.
    holder->setFixedSize(size + QSize(30, 30));
    // The menu places itself 15 px left of and above its anchor's top-right corner, as over the
    // player's bottom panel: this anchor puts it at (10, 10) of the holder.
    auto *anchor = new QWidget(holder);
    // For a menu of w by h the anchor's corner pixel is (w + 24, h + 24). Taking off 15 gives (w +
    // 9, h + 9), the last pixel of a menu that starts at (10, 10).
    anchor->setGeometry(size.width() + 24, size.height() + 24, 1, 1);
    auto *menu = new RecBookmarkSettingMenu(anchor);
    menu->SetFollowAnchorWindow(false);
    // Owned by the menu, so the index passed on below does not outlive its model.
    auto *recs = new QStandardItemModel(menu);
    recs->appendRow(Recording(9101, 100));
    // The recording goes in before the bookmark; its 100 s are the length that the time in mode 2
    // is meant to exceed.
    menu->UpdateFromRec(recs->index(0, 0));
    QStandardItemModel *rows = Rows(menu, false);
    if (mode == 0) {
        // The invalid index stands for a bookmark that does not exist yet, and 42 is its offset in
        // seconds.
        menu->UpdateFromBookmark(QModelIndex(), 42);
    } else {
        // Row 0 is Gate at 12 s, an existing bookmark to edit.
        menu->UpdateFromBookmark(rows->index(0, 0), 0);
        if (mode == 2) {
            // One second past the end of the 100 s recording. Validate is called by hand so that
            // the error shows without any input.
            menu->SetTime(101);
            menu->Validate();
        }
    }
    // The menu was created on the anchor and now moves to the holder. Reparenting hides it, so
    // show must come after.
    menu->setParent(holder);
    menu->show();
    return holder;
}

QWidget *Slider(QWidget *parent, bool editing)
{
    auto *slider = new BorvProgressSlider(parent);
    slider->SetGrooveHandleHeight(6, 8, 0, 16);
    // Slider values are milliseconds, so the range is ten minutes.
    slider->setRange(0, 600000);
    slider->setValue(200000);
    slider->setFixedWidth(600);
    BorvSliderRectDecoration *marks = slider->GetRectDecoration();
    // The marks carry a range of their own. It has to equal the slider's, or the marks would not
    // line up with the handle.
    marks->SetMinMaxRange(0, 600000);
    const QColor colour(0xFF, 0xE0, 0x2E);
    // With 600 px for 600 s a second is about one pixel, so 12 and 13 fall next to each other and
    // merge, while the others stand apart.
    for (qint64 second : {12, 13, 95, 300, 590}) {
        // Start and end are equal: a mark is a point in time, not a stretch.
        marks->SetRegionColor(second * 1000, second * 1000, colour);
    }
    if (editing) {
        // The values must be those the 300 s mark was set with in the loop, since they say which
        // mark gives way. The editing mark is then set at 420 s.
        marks->DisableInfo(300000, 300000, colour);
        marks->SetEditingInfo(420000, 420000, colour);
    }
    return slider;
}

QWidget *BookmarksPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(14);
    grid->addWidget(Caption(QStringLiteral("Panel rows (buttons disabled)"), page), 0, 0);
    grid->addWidget(RowList(page, 0, false, -1), 1, 0);
    grid->addWidget(Caption(QStringLiteral("Panel rows (more button hovered)"), page), 0, 1);
    grid->addWidget(RowList(page, 0, true, 1), 1, 1);
    grid->addWidget(Caption(QStringLiteral("Hover list rows (edit hovered)"), page), 0, 2);
    grid->addWidget(RowList(page, 1, true, 0), 1, 2);
    grid->addWidget(Caption(QStringLiteral("Setting menu: new bookmark"), page), 2, 0);
    grid->addWidget(Menu(page, 0), 3, 0);
    grid->addWidget(Caption(QStringLiteral("Setting menu: editing"), page), 2, 1);
    grid->addWidget(Menu(page, 1), 3, 1);
    grid->addWidget(Caption(QStringLiteral("Setting menu: time past the end (100 s recording)"), page), 2, 2);
    grid->addWidget(Menu(page, 2), 3, 2);

    // The hover list over the slider's first (merged) mark.
    auto *hoverHost = new QWidget(page);
    hoverHost->setFixedSize(240, 200);
    auto *list = new RecBookmarkListMenu(hoverHost);
    list->SetFollowAnchorWindow(false);
    list->SetModel(Rows(list, true));
    list->GetDelegate()->SetBtnEnabled(true);
    // The range takes in the bookmarks at 12 and 95 s and leaves out the long one at 3723 s.
    list->SetOffsetRange(0, 100);
    list->setParent(hoverHost);
    // Reparenting puts a widget at (0, 0) of its new parent, so the move has to come after
    // setParent.
    list->move(10, 10);
    list->show();
    grid->addWidget(Caption(QStringLiteral("Hover list (marks 12 s and 95 s)"), page), 4, 0);
    grid->addWidget(hoverHost, 5, 0);
    auto *sliders = new QWidget(page);
    auto *column = new QVBoxLayout(sliders);
    column->addWidget(Caption(QStringLiteral("Progress slider: marks (12 and 13 s merge)"), sliders));
    column->addWidget(Slider(sliders, false));
    column->addWidget(Caption(QStringLiteral("Progress slider: editing at 420 s, the 300 s mark given way"), sliders));
    column->addWidget(Slider(sliders, true));
    column->addStretch();
    // Spans two rows and two columns, beside both the hover list and its caption.
    grid->addWidget(sliders, 4, 1, 2, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QImage Picture()
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(0x7E, 0x9C, 0xB8));
    sky.setColorAt(1, QColor(0x3B, 0x4A, 0x57));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(40, 90, 90, 90), QColor(60, 60, 70));
    painter.fillRect(QRect(180, 60, 110, 120), QColor(90, 80, 70));
    return image;
}

// Shows the end of the fade with a play-again button on top. The button is a plain one dressed
// here, and black picks which of the two skin images it wears.
QWidget *FadeOut(QWidget *parent, bool black)
{
    auto *fade = new FadeOutImgWidget(parent);
    fade->setFixedSize(400, 240);
    fade->SetFadeOutImg(Picture());
    fade->Start();
    // Jumps to the last moment of the animation, so the page shows the finished fade at once and
    // not a frame that depends on timing.
    fade->GetAnimation().setCurrentTime(fade->GetAnimation().duration());
    auto *again = new BorvBaseButton(fade);
    // The style sheet below selects the button by this name; the two must stay the same.
    again->setObjectName(QStringLiteral("BtnPlayAgain"));
    again->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_SIZE));
    auto path = [](int key) { return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key); };
    again->setStyleSheet(
        QStringLiteral("#BtnPlayAgain{background: transparent; border-image: url(%1);}")
            .arg(path(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_NORMAL : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_NORMAL)));
    auto *layout = new QGridLayout(fade);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(again, 0, 0, Qt::AlignCenter);
    return fade;
}

QWidget *SettingPanel(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setFixedSize(260, 120);
    auto *panel = new RecSettingPanel(holder, nullptr);
    panel->SetFollowAnchorWindow(false);
    auto *slicing = new BorvBaseButton(panel);
    slicing->setCheckable(true);
    slicing->setText(QStringLiteral("Time slicing"));
    slicing->setStyleSheet(QStringLiteral("QPushButton{text-align: left; padding-left: 20px; min-height: 30px;}"));
    auto *forward = new BorvFlatButton();
    forward->setObjectName(QStringLiteral("BtnSettingForward"));
    auto *item = new RecPlayerSettingItem(QStringLiteral("Image Enhancement"), forward, panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(0);
    layout->addWidget(slicing);
    layout->addWidget(item);
    panel->setParent(holder);
    panel->setFixedWidth(220);
    panel->show();
    // Placed last, after the reparenting and the show, so that this position is the one that
    // stays.
    panel->move(10, 10);
    return holder;
}

// Builds a playlist of the given number of recordings, each 100 s long and starting 600 s after
// the one before. Models and delegate are children of parent, so they live as long as the page.
QWidget *Playlist(QWidget *parent, bool tabs, int rows)
{
    auto *model = new QStandardItemModel(parent);
    for (int i = 0; i < rows; ++i) {
        Json::Value rec(Json::objectValue);
        rec["id"] = 7001 + i;
        rec["camera_name"] = QStringLiteral("Player Bay %1").arg(i + 1).toStdString();
        // The cast picks a constructor of Json::Value: qint64 is a long long, which is ambiguous
        // where Json::Int64 is a long.
        rec["startTime"] = Json::Int64(kStart + i * 600);
        rec["stopTime"] = Json::Int64(kStart + i * 600 + 100);
        auto *item = new QStandardItem();
        RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
        model->appendRow(item);
    }
    auto *panel = new RecPlaylistPanel(parent, model, new QStandardItemModel(parent), new RecPlaylistDelegate(parent, 6),
                                       parent);
    panel->setFixedSize(305, 360);
    panel->InitExpandPanel(tabs);
    // Items can be deleted only while more than one is left: true for the list of three, false for
    // the single and the empty one.
    panel->SetPlayListItemDeletable(rows > 1);
    panel->UpdateExplistIndex();
    panel->show();
    return panel;
}

QWidget *PanelsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(14);
    grid->addWidget(Caption(QStringLiteral("Fade-out image, grey player"), page), 0, 0);
    grid->addWidget(FadeOut(page, false), 1, 0);
    grid->addWidget(Caption(QStringLiteral("Fade-out image, black player"), page), 0, 1);
    grid->addWidget(FadeOut(page, true), 1, 1);
    grid->addWidget(Caption(QStringLiteral("Setting panel"), page), 0, 2);
    grid->addWidget(SettingPanel(page), 1, 2, Qt::AlignTop);
    grid->addWidget(Caption(QStringLiteral("Playlist panel with tabs"), page), 2, 0);
    grid->addWidget(Playlist(page, true, 3), 3, 0);
    grid->addWidget(Caption(QStringLiteral("Playlist panel without tabs"), page), 2, 1);
    grid->addWidget(Playlist(page, false, 1), 3, 1);
    grid->addWidget(Caption(QStringLiteral("Playlist panel, empty"), page), 2, 2);
    // No rows at all, but still with tabs, so the panel has to cope with an empty model.
    grid->addWidget(Playlist(page, true, 0), 3, 2);
    // Row 4 and column 3 hold nothing and take up the spare space, which keeps the panels together
    // at the top left.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

}  // namespace RecordingPlayerBookmarksSectionFile

static const GallerySection kPlayerBookmarks(QStringLiteral("Player bookmarks"),
                                             &RecordingPlayerBookmarksSectionFile::BookmarksPage);
static const GallerySection kPlayerPanels(QStringLiteral("Player panels"), &RecordingPlayerBookmarksSectionFile::PanelsPage);
