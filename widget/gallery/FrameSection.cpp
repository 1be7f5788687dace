/*
 * Builds the window-frame part of the gallery around one fake main dialog with two screens. Screen
 * 0 takes an app window and three dialogs shown over it, screen 1 a catalogue of message boxes,
 * and plain status, sync and button widgets follow in rows below. The mask manager is created
 * before any window is shown, and its mask is used only by a delayed callback. That callback
 * raises two masked boxes, grabs the dialog into a label, and then lowers the mask, so the live
 * dialog and its masked picture appear on the same page.
 */
#include "FrameSection.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"

namespace FrameSectionFile {

constexpr int kScreenWidth = 780;
constexpr int kScreenHeight = 800;
constexpr int kTaskbarHeight = 28;
// The app window and the factory registration share this id; they have to stay the same for the
// factory to know the window's app.
const BORV_APP kGalleryApp = static_cast<BORV_APP>(2);

// Built in two places with the same arguments: directly by FrameSection for the visible window,
// and by the creator function registered with the factory.
class GalleryApp : public BorvAppWindow
{
public:
    GalleryApp(int serverId, ScreenBaseIf *screen) : BorvAppWindow(kGalleryApp, serverId, screen, WINDOW_MARGIN_NORMAL)
    {
        auto *list = new QLabel(QStringLiteral("Lobby entrance\nParking level 2\nLoading dock\nServer room"),
                                GetContent());
        list->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        list->setStyleSheet(QStringLiteral("background: #FFFFFF; padding: 8px;"));
        AddContent(list);
    }
};

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8A939A; font-size: 11px;"));
    return label;
}

// Creates a dialog with placeholder content and shows it over `app`. The geometry is set before
// Show, so that the window appears at its size, and again after it, so that the requested
// rectangle wins over any placement done while showing. Callers add buttons and status to the
// window once it is already shown.
BorvWindow *DialogWindow(BorvAppWindow *app, const QString &title, const QRect &geometry)
{
    auto *window = new BorvWindow();
    window->SetTitle(title);
    auto *text = new QLabel(QStringLiteral("Dialog content"), window->GetContent());
    text->setAlignment(Qt::AlignCenter);
    window->AddContent(text);
    window->setGeometry(geometry);
    window->Show(app);
    window->setGeometry(geometry);
    return window;
}

// The seven button sets, each with one of the three icons.
void BoxCatalogue(FakeMainDialog *dialog)
{
    struct Box
    {
        BORV_ICON_TYPE icon;
        BORV_BOTTOM_BTN_TYPE buttons;
        const char *text;
    };
    const Box boxes[] = {
        {ICON_TYPE_NONE, MSG_BTNS_OK, "The settings were saved."},
        {ICON_TYPE_QUESTION, MSG_BTNS_YES_NO, "Changes are not saved. Are you sure you want to leave?"},
        {ICON_TYPE_EXCLAMATION, MSG_BTNS_OK_CANCEL, "The camera will restart.<br>Recording stops for a minute."},
        {ICON_TYPE_QUESTION, MSG_BTNS_SAVE_CANCEL, "Save the layout before closing?"},
        {ICON_TYPE_EXCLAMATION, MSG_BTNS_CONTINUE_CANCEL,
         "The certificate of this server is not trusted. Connecting anyway sends your password to a server "
         "whose identity cannot be verified."},
        {ICON_TYPE_NONE, MSG_BTNS_STOP_TRYING, "Reconnecting to the recording server..."},
        {ICON_TYPE_EXCLAMATION, MSG_BTNS_NONE, "Please wait while the firmware is written."},
    };
    // The boxes flow from left to right inside screen 1's desktop area, 12 pixels in from its
    // corner and 14 pixels apart.
    const QRect area = dialog->Screen(1)->GetDesktopRect();
    int x = area.left() + 12;
    int y = area.top() + 12;
    int rowHeight = 0;
    for (const Box &shown : boxes) {
        auto *box = new BorvMsgWidget(nullptr);
        // The parameters go in before width() is read, because the wrapping test needs the size of
        // the filled box.
        box->SetParam(shown.icon, shown.buttons, QString::fromUtf8(shown.text), SCREEN_MASK_PRIORITY_NONE);
        // A box that would cross the right edge starts a new row. In an area from 0 to 779 with
        // boxes 300 wide, x runs 12, 326, 640; the third box would end at 940, so it goes back to
        // x = 12 on the next row.
        if (x + box->width() > area.right()) {
            x = area.left() + 12;
            y += rowHeight + 14;
            rowHeight = 0;
        }
        box->move(x, y);
        box->show();
        x += box->width() + 14;
        // The next row starts below the tallest box of this one, so boxes of unequal height don't
        // overlap.
        rowHeight = qMax(rowHeight, box->height());
    }
}

}  // namespace FrameSectionFile

QWidget *FrameSection(QWidget *parent)
{
    using namespace FrameSectionFile;
    auto *box = new QGroupBox(QStringLiteral("Window frame: main dialog of two screens, masks, message boxes, "
                                             "status line"),
                              parent);
    // The same style text as in GalleryBox, and Caption likewise matches GalleryCaption; a change
    // of look has to be made in both places.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #D4D8DB; margin-top: 14px; "
                       "padding: 10px 8px 8px 8px; background: #FFFFFF; } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    auto *column = new QVBoxLayout(box);

    // The second screen starts at x = 780, where the first one ends. The two together are 1560 by
    // 800, which is the fixed size given to the dialog below.
    auto *dialog = new FakeMainDialog(
        {QRect(0, 0, kScreenWidth, kScreenHeight), QRect(kScreenWidth, 0, kScreenWidth, kScreenHeight)},
        kTaskbarHeight, box);
    dialog->setFixedSize(2 * kScreenWidth, kScreenHeight);
    column->addWidget(Caption(QStringLiteral("Screen 0: an app window with a dialog over it (focused) and dialogs "
                                             "with status kinds; screen 1: message boxes of every icon and button "
                                             "set"),
                              box));
    column->addWidget(dialog);
    // The instance and its mask are made here because the delayed callback at the end fetches the
    // same instance.
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    if (auto *factory = dynamic_cast<AppFactoryStandIn *>(AppFactoryIf::GetInstance())) {
        factory->Register(
            kGalleryApp, [](int serverId, ScreenBaseIf *screen) { return new GalleryApp(serverId, screen); }, 1,
            false, QStringLiteral(":/ux/images/%x/add_ons/app_icon_path.png"));
    }
    auto *app = new GalleryApp(0, dialog->Screen(0));
    app->SetTitle(QStringLiteral("Camera List"));
    app->resize(470, 330);
    app->Show(nullptr);
    // Moved after Show, so that this position is the last one set: y = 42, which is 14 pixels
    // below a taskbar of 28.
    app->move(16, kTaskbarHeight + 14);

    // This rectangle covers x 250 to 750 and y 200 to 430. The next two dialogs start at y = 445
    // and are 14 pixels apart, so none of the three covers another.
    BorvWindow *settings = DialogWindow(app, QStringLiteral("Recording Settings of the Lobby Entrance Camera"),
                                        QRect(250, 200, 500, 230));
    settings->SetWindowFlag(WINDOW_FLAG_CLOSE | WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_HELP | WINDOW_FLAG_OPTIONS, true);
    settings->AddLeftBtn(BOTTOM_BTN_RESET);
    settings->AddRightBtn(BOTTOM_BTN_CANCEL);
    settings->AddRightBtn(BOTTOM_BTN_SAVE);
    settings->GetBottomBar()->SlotShowStatus(STATUS_WARN_PRESS_SAVE);

    BorvWindow *saving = DialogWindow(app, QStringLiteral("Export"), QRect(16, 445, 360, 150));
    saving->AddRightBtn(BOTTOM_BTN_CLOSE);
    saving->GetBottomBar()->SlotShowStatus(STATUS_SAVING);
    BorvWindow *applied = DialogWindow(app, QStringLiteral("Time"), QRect(390, 445, 370, 150));
    applied->SetWindowFlag(WINDOW_FLAG_FULL_SCREEN | WINDOW_FLAG_MINIMIZE, true);
    applied->AddRightBtn(BOTTOM_BTN_OK);
    applied->GetBottomBar()->SlotShowStatus(STATUS_SUCCESS_APPLIED);
    // The dialog over the app keeps the focus look; the others show the unfocused one.
    settings->raise();
    BoxCatalogue(dialog);

    column->addWidget(Caption(QStringLiteral("The same dialog under the screen mask: a box at priority 1 beneath the "
                                             "mask, a box at priority 2 above it"),
                              box));
    auto *maskedPicture = new QLabel(box);
    // 780 by 400, exactly half the dialog in both directions. The equal aspect ratio lets the
    // scaled picture fill the label without empty margins.
    maskedPicture->setFixedSize(2 * kScreenWidth / 2, kScreenHeight / 2);
    column->addWidget(maskedPicture);

    // Status kinds, syncing indicator, sync panel and button bar as plain widgets.
    column->addWidget(Caption(QStringLiteral("BorvStatusWidget (warning, loading, success), BorvSyncingWidget, "
                                             "BorvSyncPanel (syncing, success), BorvButtonBar"),
                              box));
    auto *row = new QHBoxLayout();
    auto *warning = new BorvStatusWidget(box);
    warning->ShowWarning(STATUS_WARN_FORM_INVALID);
    row->addWidget(warning);
    auto *loading = new BorvStatusWidget(box);
    loading->ShowStatus(STATUS_UPLOADING);
    row->addWidget(loading);
    auto *success = new BorvStatusWidget(box);
    success->ShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED));
    row->addWidget(success);
    auto *syncing = new BorvSyncingWidget(box, new QLabel(QStringLiteral("Connection:"), box));
    syncing->SetSyncText(QStringLiteral("Testing..."));
    syncing->SetStatusSync();
    row->addWidget(syncing);
    row->addStretch();
    column->addLayout(row);
    auto *panels = new QHBoxLayout();
    auto *test = new BorvSyncPanel(box, BorvSyncPanel::SYNC_LAYOUT_ONE_ROW);
    test->SetButtons({{0, QStringLiteral("Test Connection")}}, false);
    test->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
    panels->addWidget(test);
    auto *renew = new BorvSyncPanel(box, BorvSyncPanel::SYNC_LAYOUT_TWO_ROWS);
    renew->SetButtons({{0, QStringLiteral("Renew the capabilities of this camera")}, {1, QStringLiteral("Check")}},
                      false);
    renew->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
    // The text is written after the state, so that it is the last thing set on the message label.
    renew->GetMessageLabel()->setText(QStringLiteral("Capabilities renewed."));
    panels->addWidget(renew);
    auto *bar = new BorvButtonBar(box);
    bar->setFixedWidth(420);
    bar->AddButton(new BorvButton(QStringLiteral("Add"), bar));
    bar->AddButton(new BorvButton(QStringLiteral("Edit"), bar));
    bar->AddButton(new BorvButton(QStringLiteral("Delete"), bar));
    auto *filter = new BorvWhiteButton(bar);
    filter->setText(QStringLiteral("Filter"));
    bar->AddRightButton(filter);
    panels->addWidget(bar);
    panels->addStretch();
    column->addLayout(panels);

    // Once laid out: the dialog under the mask, taken as a picture, then the mask taken down.
    QTimer::singleShot(100, box, [dialog, maskedPicture, settings]() {
        // The lower-priority box is shown first and its pointer kept, because it alone is moved. A
        // box 400 wide shifts 200 + 60 = 260 pixels left and 150 down.
        BorvMsgWidget *feature =
            BorvMsgWidget::ShowMaskMsgBox(nullptr, QStringLiteral("The recording server is not reachable."),
                                          ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        BorvMsgWidget::ShowMaskMsgBox(nullptr,
                                      QStringLiteral("You have been signed out because your password was changed."),
                                      ICON_TYPE_NONE, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_SESSION);
        // Off the centre, so that the lower box shows beside the upper one.
        feature->move(feature->x() - feature->width() / 2 - 60, feature->y() + 150);
        // Scaled in device pixels, so that the picture fills its label at any pixel ratio.
        const QPixmap shot = dialog->grab();
        // At a pixel ratio of 2 the grab is 3120 by 1600 pixels and the target 1560 by 800.
        // Setting the ratio on the result makes it display at 780 by 400 again; without that it
        // would be drawn twice too large for the label.
        QPixmap picture = shot.scaled(maskedPicture->size() * shot.devicePixelRatio(), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
        picture.setDevicePixelRatio(shot.devicePixelRatio());
        maskedPicture->setPixmap(picture);
        // Must follow the grab, since the picture has to show the mask and both boxes. From here
        // on the live dialog is seen without the mask.
        BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
        // The masked boxes took the focus; the dialog over the app gets it back.
        WindowMgrIf::GetInstance()->ShowWin(settings);
    });
    return box;
}
