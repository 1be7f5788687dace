/*
 * Builds a desktop icon from an app type and a JSON description, and opens the app with that JSON
 * when a custom shortcut is clicked. The JSON drives everything beyond the plain app icon: a
 * non-empty "title" makes the shortcut custom, and "param" decides whether the picture comes from
 * the app, from inline base64 data or from the server. Inline and downloaded pictures meet in
 * SetIconFromCustomImage, which falls back to an error picture when there is no image. A click
 * ends in CreateAppWithShortcutParam, which reuses an open window, creates one or leaves the JSON
 * as a pending parameter.
 */
#include "desktop/desk/ShortcutIcon.h"

#include <QCursor>
#include <QNetworkReply>
#include <QUrl>
#include <QVBoxLayout>

#include "core/BoundedImage.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PendingAppParam.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/WebApiUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/MainDialogBase.h"

namespace ShortcutIconFile {
// Shared by the constructor and GetIconPath, so the path returned belongs to the size the icon was
// built with.
constexpr APP_ICON_TYPE kIconType = 64;
const char kInlinePrefix[] = "data:image/jpeg;base64,";

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// A missing key or a value that is not an object gives a null value, so calls can be nested. The
// isObject test must come first: jsoncpp's isMember and key lookup fail on values such as strings
// or numbers.
Json::Value Member(const Json::Value &object, const char *key)
{
    return object.isObject() && object.isMember(key) ? object[key] : Json::Value();
}

struct ErrorIcon
{
    const char *name;
    const char *path;  // empty: the skin's user error icon
};

// Each name is a fragment searched for in the JSON's "iconError" text, and the first match wins.
const ErrorIcon kErrorIcons[] = {
    {"/emap/icon_shortcut_emap_error.png", ":/Emap/images/%x/Default/icon_shortcut_emap_error.png"},
    {"/camera/icon_shortcut_camera_error.png", ":/Camera/images/%x/Thumb/icon_thumb_camera_error.png"},
    {"/user/icon_shortcut_user_error.png", ""},
};
}  // namespace ShortcutIconFile

ShortcutIcon::ShortcutIcon(QWidget *parent, BORV_APP type, ScreenBase *screen, const Json::Value &json,
                           bool inGroup)
    : AppIconBase(parent, type, screen, ShortcutIconFile::kIconType, true),
      m_mimeType(QStringLiteral("DragShortcutFromDesktop"))
{
    SetInGroup(inGroup);
    Skin *skin = GetSkinInstance();
    const int fontSize = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    const QString color =
        inGroup ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name() : GetTextColor();
    SetPressedStyle(QStringLiteral("QLabel{font-size: %1px; color: %2;  background: transparent;}")
                        .arg(fontSize)
                        .arg(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_LABEL_PRESSED_STYLE)));
    SetNormalStyle(QStringLiteral("QLabel{font-size: %1px;  color: %2; background: transparent;}")
                       .arg(fontSize)
                       .arg(color));

    const int width =
        skin->GetInt(SKIN_MODULE::DESKTOP, inGroup ? SKIN_DESKTOP::GRP_APP_WIDTH : SKIN_DESKTOP::APP_WIDTH);
    const int height =
        skin->GetInt(SKIN_MODULE::DESKTOP, inGroup ? SKIN_DESKTOP::GRP_APP_HEIGHT : SKIN_DESKTOP::APP_HEIGHT);
    setFixedSize(width, height);
    setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    GetImageWidget()->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE));
    GetIconLayout()->setSpacing(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_SPACING));
    // The picture is centred by the layout; the side margins would push the caption, as wide as
    // the icon, out of it on the right (a long name like "Application Center" lost its end).
    QMargins margins = skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS);
    margins.setLeft(0);
    margins.setRight(0);
    GetIconLayout()->setContentsMargins(margins);
    ApplyNormalStyle();
    // A grouped icon has its own caption width; otherwise the caption is as wide as the icon,
    // which is why the side margins are zero.
    GetCaption()->SetSize(
        inGroup ? skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_APP_LABEL_WIDTH) : width,
        skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_LABEL_HEIGHT));
    setToolTip(StrTable::LoadStr(GetStringId()));

    // The JSON must be stored before the steps below, since IsNativeApp, IsCustomShortcut and both
    // Init methods read it back. The custom title comes last and replaces the app's own tooltip
    // set above.
    SetShortcutJson(json);
    if (!inGroup && !IsNativeApp()) {
        InitIconByCustomInfo();
    }
    if (IsCustomShortcut()) {
        InitCustomTitleAndTooltip();
    }
}

bool ShortcutIcon::IsCustomShortcut() const
{
    return !ShortcutIconFile::Text(GetShortcutJsonParam(), "title").isEmpty();
}

bool ShortcutIcon::IsShortcutAllowStandalone() const
{
    return JsonIn(GetShortcutJsonParam(), "allowStandalone", false);
}

Json::Value ShortcutIcon::GetLaunchParam() const
{
    return ShortcutIconFile::Member(GetShortcutJsonParam(), "launchParams");
}

int ShortcutIcon::GetCrvId() const
{
    return JsonIn(ShortcutIconFile::Member(GetShortcutJsonParam(), "param"), "crvId", 0);
}

// Without the key the answer is true, so a shortcut with no "param" keeps the app's own icon and
// nothing is downloaded.
bool ShortcutIcon::IsNativeApp() const
{
    return JsonIn(ShortcutIconFile::Member(GetShortcutJsonParam(), "param"), "blIconPathInModule", true);
}

// The rectangle is in the parent's coordinates, the space in which neighbouring icons lie; without
// a parent it is the picture's own position.
QRect ShortcutIcon::GetIconRect() const
{
    const QWidget *image = GetImageWidget();
    const QPoint topLeft = parentWidget() ? image->mapTo(parentWidget(), QPoint(0, 0)) : image->pos();
    return QRect(topLeft, image->size());
}

QString ShortcutIcon::GetIconPath() const
{
    return BorvAppFactory::GetAppIconPath(GetAppType(), ShortcutIconFile::kIconType);
}

void ShortcutIcon::RetranslateUi()
{
    ApplyNormalStyle();
    setToolTip(StrTable::LoadStr(GetStringId()));
    AppIconBase::RetranslateUi();
    // Done after the app's texts have been set again, so that a custom shortcut ends up with its
    // own caption and tooltip.
    if (IsCustomShortcut()) {
        InitCustomTitleAndTooltip();
    }
}

// Returns an empty URL for a refused path. "/icons/a.jpg" is accepted, "icons/a.jpg" is not, as it
// lacks the leading slash. An absolute path replaces whatever path hostRoot has instead of being
// appended to it.
QUrl ShortcutIcon::ResolveIconUrl(const QString &hostRoot, const QString &iconPath)
{
    // The server keeps the path; "@other.host/x" or "//other.host/x" appended to the root would
    // send the session's cookies elsewhere.
    if (!iconPath.startsWith(QLatin1Char('/')) || iconPath.startsWith(QStringLiteral("//"))) {
        return QUrl();
    }
    const QUrl root(hostRoot + QLatin1Char('/'));
    const QUrl url = root.resolved(QUrl(iconPath, QUrl::StrictMode));
    // Checks the resolved result as well as the text: scheme, host and port must equal the root's,
    // and no user name or password may have appeared.
    if (!root.isValid() || !url.isValid() || url.scheme() != root.scheme() || url.host() != root.host() ||
        url.port() != root.port() || !url.userInfo().isEmpty()) {
        return QUrl();
    }
    return url;
}

void ShortcutIcon::InitIconByCustomInfo()
{
    const Json::Value param = ShortcutIconFile::Member(GetShortcutJsonParam(), "param");
    // Without the privilege neither inline data nor a download is tried. A missing key counts as
    // having it.
    if (!JsonIn(param, "blHasPriv", true)) {
        LoadErrorIconFromCustomInfo();
        return;
    }
    QString icon = ShortcutIconFile::Text(GetShortcutJsonParam(), "icon");
    if (icon.contains(QStringLiteral("data:image"))) {
        // What remains after the prefix is the bare base64 text that ImageFromBase64 takes.
        icon.remove(QString::fromLatin1(ShortcutIconFile::kInlinePrefix));
        SetIconFromCustomImage(ImageFromBase64(icon.toStdString()));
        return;
    }
    const QUrl url = ResolveIconUrl(WebApiUtils::GetSchemeIpRootPath(0), icon);
    if (url.isEmpty()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "Refused shortcut icon path outside the host");
        LoadErrorIconFromCustomInfo();
        return;
    }
    // The download runs asynchronously; until LoadIconCallback the icon keeps the picture it has.
    m_iconReply =
        BorvNetworkMgr::GetThreadInstance()->get(BorvNetworkRequest(url.toString(QUrl::FullyEncoded), 0));
    // Parented to the icon: a reply still running when the icon goes is aborted with it.
    m_iconReply->setParent(this);
    ReplySizeLimit::Apply(m_iconReply, ReplySizeLimit::kImage, QByteArrayLiteral("Shortcut icon"));
    connect(m_iconReply, &QNetworkReply::finished, this, &ShortcutIcon::LoadIconCallback);
}

void ShortcutIcon::LoadIconCallback()
{
    QNetworkReply *reply = m_iconReply;
    // Cleared first, so the member no longer points at a reply that is about to be deleted. The
    // deletion is deferred because this slot runs inside the reply's own finished signal.
    m_iconReply = nullptr;
    if (!reply) {
        return;
    }
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Load icon request error: %d",
                 static_cast<int>(reply->error()));
        // After a network error the current picture stays; only a body that yields no image leads
        // to the error picture.
        return;
    }
    QImage image;
    // The result of the decoding is judged by the image alone: SetIconFromCustomImage tests it for
    // null.
    BoundedImage::Decode(reply->readAll(), BoundedImage::kDefaultMaxPixels, image);
    SetIconFromCustomImage(image);
}

void ShortcutIcon::SetIconFromCustomImage(const QImage &image)
{
    // This test comes before the layout changes, so a failed picture leaves spacing, margins and
    // size as the constructor set them.
    if (image.isNull()) {
        LoadErrorIconFromCustomInfo();
        return;
    }
    Skin *skin = GetSkinInstance();
    GetIconLayout()->setSpacing(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CUSTOM_IMG_SPACING));
    GetIconLayout()->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CUSTOM_IMG_MARGINS));
    const int border = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CUSTOM_IMG_BORDER_WIDTH);
    // The border lies outside the picture on both sides: a width of 60 with a border of 2 makes
    // the widget 64 wide.
    GetImageWidget()->setFixedSize(
        skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CUSTOM_IMG_WIDTH) + 2 * border,
        skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CUSTOM_IMG_HEIGHT) + 2 * border);
    GetImageWidget()->SetCustomImage(image, true);
    update();
}

// Picks the picture by the text in "param.iconError". When no entry matches, the image handed to
// SetCustomImage stays null.
void ShortcutIcon::LoadErrorIconFromCustomInfo()
{
    const QString which = ShortcutIconFile::Text(
        ShortcutIconFile::Member(ShortcutIconFile::Member(GetShortcutJsonParam(), "param"), "iconError"),
        "SZ_1X");
    QImage image;
    for (const ShortcutIconFile::ErrorIcon &entry : ShortcutIconFile::kErrorIcons) {
        if (!which.contains(QLatin1String(entry.name))) {
            continue;
        }
        const QString path =
            *entry.path ? DpiUtils::GetImageDprReplacedPath(QString::fromLatin1(entry.path), 0)
                        : GetSkinInstance()->GetPath(SKIN_MODULE::USER, SKIN_USER::ICON_SHORT_CUT_ERROR);
        image = QImage(path);
        // An error picture that is missing still marks the icon as failed.
        if (image.isNull()) {
            // One transparent pixel is enough to make the image non-null, which sets this case
            // apart from an unmatched name.
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        break;
    }
    GetImageWidget()->SetCustomImage(image, true);
    update();
}

// Fills the placeholders of the title and derives the tooltip from "desc". Titles without
// "blCategItem" are used as they are.
void ShortcutIcon::InitCustomTitleAndTooltip()
{
    const Json::Value json = GetShortcutJsonParam();
    const Json::Value param = ShortcutIconFile::Member(json, "param");
    QString caption = ShortcutIconFile::Text(json, "title");
    if (JsonIn(param, "blCategItem", false)) {
        const Json::Value categ = ShortcutIconFile::Member(param, "categInfo");
        // The dash is looked for in the raw title, before any replacement. A title "{0}" becomes
        // the entry's text alone, while "{0}-{1}" becomes the word for category, a dash and the
        // type's text.
        if (!caption.contains(QLatin1Char('-'))) {
            caption.replace(QStringLiteral("{0}"),
                            LoadStrWithColonFormat(ShortcutIconFile::Text(categ, "entryValLocalStr")));
        } else {
            caption.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::vtry_common_category));
            caption.replace(QStringLiteral("{1}"),
                            LoadStrWithColonFormat(ShortcutIconFile::Text(categ, "typeLocalStr")));
        }
    }
    GetCaption()->SetText(caption);
    QString tooltip = LoadStrWithColonFormat(ShortcutIconFile::Text(json, "desc"));
    // Shortcuts to a single item or category name it in the tooltip too: "Camera" with the caption
    // "Door" gives "Camera-Door".
    if (param.isObject() && (param.isMember("itemId") || param.isMember("categInfo"))) {
        tooltip += QLatin1Char('-') + caption;
    }
    setToolTip(tooltip);
}

void ShortcutIcon::SlotClick()
{
    if (!IsCustomShortcut()) {
        AppIconBase::SlotClick();
        return;
    }
    MainDialogBase *main = GetMainDialog();
    // The window goes to the screen under the cursor, which may differ from the one the icon
    // belongs to; that one serves as the fallback.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    // The guard is set only when a window came back, so after a message box or a pending start the
    // icon can be clicked again at once.
    if (CreateAppWithShortcutParam(screen ? screen : GetScreen(), GetAppType(), GetShortcutJsonParam()))
        GuardSecondClick();
}

// Null does not always mean failure: it is returned for an unavailable recording server and
// without a window manager, but also when the JSON was left pending. The crvId stays 0 unless
// "blCmsApp" is set, and with 0 the server test is skipped.
BorvAppWindow *ShortcutIcon::CreateAppWithShortcutParam(ScreenBaseIf *screen, BORV_APP type,
                                                        const Json::Value &json)
{
    int crvId = 0;
    const Json::Value param = ShortcutIconFile::Member(json, "param");
    if (JsonIn(param, "blCmsApp", false)) {
        crvId = JsonIn(param, "crvId", 0);
        BorvServerList *servers = GlobalStore::GetServerList();
        if (crvId != 0 && servers && !servers->IsRecServNormal(crvId)) {
            BorvMsgWidget::ShowMaskMsgBox(GetMainDialog(),
                                          StrTable::LoadStr(StrTable::desktop_msg_shortcut_not_exist),
                                          ICON_TYPE_NONE, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
            return nullptr;
        }
    }
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return nullptr;
    }
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(type, crvId);
    // An open window of the same type and crvId is reused and receives the new parameters; with
    // several, the first in the list is taken.
    if (!open.isEmpty()) {
        BorvAppWindow::LaunchShortcutApp(open.first(), json);
        return open.first();
    }
    if (auto *window = qobject_cast<BorvAppWindow *>(windows->CreateApp(screen, type, crvId, nullptr))) {
        BorvAppWindow::LaunchShortcutApp(window, json);
        return window;
    }
    // Reached when CreateApp gave no BorvAppWindow to launch into. The JSON is filed under the
    // same screen, type and crvId that were passed to CreateApp.
    windows->SetPendingAppParam(screen, type, crvId, PENDING_TYPE_SHORTCUT, json);
    return nullptr;
}
