/*
 * Draws a group of app shortcuts as one desktop icon and keeps its picture, badge and hover
 * preview in step with the group's JSON. UpdateShortcut reads the JSON into m_memberTypes, drops
 * badge values of apps that left, and paints m_composite; the badge slots and mouse handlers then
 * work from that state. The frame is a separate label behind the picture widget, so swapping the
 * composite for a member's preview leaves it alone. A new JSON shows its members only after
 * UpdateShortcut has run.
 */
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/Skin.h"
#include "widget/shadow/BorvDropShadowEffect.h"

namespace ShortcutGroupIconFile {
// Used both for the base class and for looking up the members' icon files.
constexpr APP_ICON_TYPE kIconType = 64;

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

QSize IconSize()
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE);
}

// Returns a reference into the given group, so the caller must keep that value alive while using
// the result; both callers hold a local copy for this. Without the member it yields JSON null,
// which their isArray test turns away.
const Json::Value &SubItems(const Json::Value &group)
{
    const Json::Value *items = VTRYJson::FindMember(group, "subItems");
    return items ? *items : Json::Value::nullSingleton();
}
}  // namespace ShortcutGroupIconFile

ShortcutGroupIcon::ShortcutGroupIcon(QWidget *parent, ScreenBase *screen, const Json::Value &group)
    : AppIconBase(parent, APP_VIRTUAL_GROUP, screen, ShortcutGroupIconFile::kIconType, true)
{
    const Skin *skin = GetSkinInstance();
    const int fontSize = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    SetPressedStyle(QStringLiteral("QLabel{font-size: %1px; color: %2;  background: transparent;}")
                        .arg(fontSize)
                        .arg(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_LABEL_PRESSED_STYLE)));
    SetNormalStyle(QStringLiteral("QLabel{font-size: %1px;  color: %2; background: transparent;}")
                       .arg(fontSize)
                       .arg(GetTextColor()));
    // The JSON must be set before InitUi, which ends by building name, members and picture from
    // it.
    SetShortcutJson(group);
    InitUi();
}

// Builds the widgets first and fills them last: InitFramePixmap writes to m_frame, and
// UpdateShortcut needs the picture widget and the caption.
void ShortcutGroupIcon::InitUi()
{
    using namespace ShortcutGroupIconFile;
    const Skin *skin = GetSkinInstance();
    // Tracking delivers mouse moves without a pressed button, which the member preview depends on.
    // The picture widget needs it too, as it covers part of the icon.
    setMouseTracking(true);
    setFixedSize(Geo(SKIN_DESKTOP::APP_WIDTH), Geo(SKIN_DESKTOP::APP_HEIGHT));
    setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    GetIconLayout()->setSpacing(Geo(SKIN_DESKTOP::APP_SPACING));
    GetIconLayout()->setContentsMargins(skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS));
    AppIconImage *image = GetImageWidget();
    image->setMouseTracking(true);
    image->setFixedSize(IconSize());
    image->setContentsMargins(36, 0, 36, 4);
    // The group has no picture of its own: only the composite shows.
    image->SetPicture(QString());
    ApplyNormalStyle();
    GetCaption()->SetSize(Geo(SKIN_DESKTOP::APP_WIDTH), Geo(SKIN_DESKTOP::APP_LABEL_HEIGHT));

    m_frame = new QLabel(this);
    m_frame->setObjectName(QStringLiteral("ShortcutGroupFrameWidget"));
    // The frame lets mouse events through, so it does not interrupt clicks or the preview.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->setFixedSize(IconSize());
    m_frame->move(Geo(SKIN_DESKTOP::APP_ICON_PADDING_LEFT_RIGHT),
                  skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS).top());
    m_frame->lower();
    BorvDropShadowEffect::ApplyEffect(m_frame, BorvDropShadowEffect::EFFECT_PRESET_SOFT, false);
    // The frame stays behind the picture wherever the layout puts it.
    image->installEventFilter(this);
    InitFramePixmap();
    UpdateShortcut();
}

// Prepares the frame's own pixmap for scaled screens. At a ratio of 1.0 m_framePixmap stays null,
// the style sheet draws the frame, and GetIconPixmap takes a grab of the label instead.
void ShortcutGroupIcon::InitFramePixmap()
{
    const qreal ratio = DpiUtils::GetDpr();
    if (qFuzzyCompare(ratio, 1.0)) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    const QSize size = ShortcutGroupIconFile::IconSize();
    // The pixmap is sized in device pixels while the painting below stays in logical ones: a side
    // of 60 at ratio 1.5 gives 90 pixels, and the path still spans 0 to 60.
    m_framePixmap = QPixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    m_framePixmap.setDevicePixelRatio(ratio);
    m_framePixmap.fill(Qt::transparent);
    QPainter painter(&m_framePixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 5, 5);
    painter.fillPath(path, skin->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BG_COLOR));
    painter.setPen(QPen(skin->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BORDER_COLOR), 1));
    painter.drawPath(path);
    painter.end();
    // Drawn here at fractional ratios, where the style sheet's rounded frame blurs.
    m_frame->setStyleSheet(QStringLiteral("QLabel{background: transparent; border: none;}"));
    m_frame->setPixmap(m_framePixmap);
}

QWidget *ShortcutGroupIcon::GetFrameWidget() const
{
    return m_frame;
}

// Follows the picture widget when the layout moves or resizes it. The event is then passed on to
// the base class, so the picture still handles it.
bool ShortcutGroupIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GetImageWidget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        m_frame->move(GetImageWidget()->pos());
    }
    return AppIconBase::eventFilter(watched, event);
}

void ShortcutGroupIcon::SetShortcutJsonParam(const Json::Value &group)
{
    SetShortcutJson(group);
}

void ShortcutGroupIcon::UpdateGroupName()
{
    const QString title = QString::fromStdString(JsonIn(GetShortcutJsonParam(), "title", ""));
    GetCaption()->SetText(title);
    setToolTip(title);
}

void ShortcutGroupIcon::RetranslateUi()
{
    // The caption is the group's own name, not an app's translated one.
    UpdateGroupName();
}

// Rebuilds everything derived from the group JSON. Call it after SetShortcutJsonParam, which
// stores the new JSON without touching members, badge or picture.
void ShortcutGroupIcon::UpdateShortcut()
{
    using namespace ShortcutGroupIconFile;
    UpdateGroupName();
    const Json::Value group = GetShortcutJsonParam();
    const Json::Value &items = SubItems(group);
    QList<BORV_APP> members;
    if (items.isArray()) {
        for (const Json::Value &item : items) {
            // Each entry adds a member, so two shortcuts of one app give two equal types, each
            // with its own cell and slice.
            members << BorvAppFactory::GetAppTypeByShortcutInfo(item);
        }
    }
    m_memberTypes = members;
    // An empty group stops here with the old picture and badge. Its member list is already empty,
    // though, so the badge getters answer 0 or false and the badge slots ignore new values.
    if (members.isEmpty()) {
        return;
    }
    // Forgets the numbers of apps that left; otherwise an app added again later would come back
    // with its old count. Erasing returns the next position, so the loop steps forward itself only
    // when it keeps an entry.
    for (auto it = m_badgeNums.begin(); it != m_badgeNums.end();) {
        it = members.contains(it.key()) ? std::next(it) : m_badgeNums.erase(it);
    }
    for (auto it = m_badgeWarnings.begin(); it != m_badgeWarnings.end();) {
        it = members.contains(it.key()) ? std::next(it) : m_badgeWarnings.erase(it);
    }
    ShowBadge();

    const Skin *skin = GetSkinInstance();
    const qreal ratio = GetImageWidget()->devicePixelRatioF();
    const QSize size = IconSize();
    QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    const int c = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_WIDTH_HEIGHT);
    const int s = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_SPACING);
    const int m = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_MARGIN);
    // Cells run left to right, then down. With a margin of 8, a cell side of 20 and a spacing of
    // 4, they start at 8 and 8 + 20 + 4 = 32 in both directions.
    const QPoint cells[4] = {QPoint(m, m), QPoint(m + c + s, m), QPoint(m, m + c + s), QPoint(m + c + s, m + c + s)};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Members after the fourth are not drawn but still have a hover slice and can add to the
    // badge. A member without a picture leaves its cell empty, and the others do not move up.
    for (int i = 0; i < 4 && i < members.size(); ++i) {
        const QString path = BorvAppFactory::GetAppIconPath(members.at(i), kIconType);
        const QPixmap picture = path.isEmpty() ? QPixmap() : DpiUtils::GetScaledPixmap(path, QSize(c, c));
        if (!picture.isNull()) {
            painter.drawPixmap(QRect(cells[i], QSize(c, c)), picture);
        }
    }
    painter.end();
    m_composite = image;
    ShowComposite();
}

void ShortcutGroupIcon::ShowComposite()
{
    GetImageWidget()->SetCustomImage(m_composite, false);
    GetImageWidget()->update();
}

// The membership test matters for an emptied group, whose stored values are not cleared.
int ShortcutGroupIcon::GetBadgeNum(BORV_APP app) const
{
    return m_memberTypes.contains(app) ? m_badgeNums.value(app, 0) : 0;
}

bool ShortcutGroupIcon::GetBadgeAlert(BORV_APP app) const
{
    return m_memberTypes.contains(app) ? m_badgeWarnings.value(app, false) : false;
}

// Values for apps outside the group are dropped, not kept for later. An app that joins the group
// therefore starts without a number until one is signalled.
void ShortcutGroupIcon::SlotSetBadgeNum(BORV_APP AppType, int Number)
{
    if (!m_memberTypes.contains(AppType)) {
        return;
    }
    m_badgeNums[AppType] = Number;
    ShowBadge();
}

void ShortcutGroupIcon::SlotSetBadgeWarning(BORV_APP AppType, bool blVisible)
{
    if (!m_memberTypes.contains(AppType)) {
        return;
    }
    m_badgeWarnings[AppType] = blVisible;
    ShowBadge();
}

// Works out the one badge for the group: a warning on a counted member wins over the numbers,
// otherwise their sum is shown. Members with 3 and 4 give 7, and a warning on either replaces the
// 7.
void ShortcutGroupIcon::ShowBadge()
{
    const Json::Value group = GetShortcutJsonParam();
    const Json::Value &items = ShortcutGroupIconFile::SubItems(group);
    if (!items.isArray()) {
        return;
    }
    // Only plain app shortcuts count: a list or category shortcut never carries its app's badge.
    QList<BORV_APP> plain;
    for (const Json::Value &item : items) {
        if (!VTRYJson::FindMember(item, "param")) {
            plain << BorvAppFactory::GetAppTypeByShortcutInfo(item);
        }
    }
    for (BORV_APP app : plain) {
        if (m_badgeWarnings.value(app, false)) {
            SetBadgeWarning(true);
            return;
        }
    }
    // The warning is taken back before the number is set, so a group whose last warning ended
    // returns to its sum.
    SetBadgeWarning(false);
    int sum = 0;
    for (BORV_APP app : plain) {
        sum += m_badgeNums.value(app, 0);
    }
    SetBadgeNum(sum);
}

// Splits the width into equal whole-pixel slices, one per member. With a width of 100 and three
// members a slice is 33 wide: x = 70 gives 70 / 33 = 2, the third member, while x = 99 gives 3 and
// so -1, as the leftover pixel belongs to nobody.
int ShortcutGroupIcon::SliceAt(int x) const
{
    const int n = m_memberTypes.size();
    if (n == 0 || x < 0) {
        return -1;
    }
    // More members than pixels: every slice is empty.
    const int g = width() / n;
    // Also keeps the division below from dividing by zero.
    if (g == 0) {
        return -1;
    }
    const int i = x / g;
    return i < n ? i : -1;
}

// Returns a picture of the full icon size, so the preview takes the same space as the composite.
// An index out of range gives a null pixmap; an icon file that cannot be loaded gives a
// transparent one.
QPixmap ShortcutGroupIcon::MemberPicture(int member) const
{
    if (member < 0 || member >= m_memberTypes.size()) {
        return QPixmap();
    }
    const QString path = DpiUtils::GetImageDprReplacedPath(
        BorvAppFactory::GetAppIconPath(m_memberTypes.at(member), ShortcutGroupIconFile::kIconType), 0);
    const QPixmap loaded(path);
    const qreal ratio = loaded.isNull() ? 1.0 : loaded.devicePixelRatioF();
    const QSize size = ShortcutGroupIconFile::IconSize();
    QPixmap picture(qRound(size.width() * ratio), qRound(size.height() * ratio));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    if (!loaded.isNull()) {
        const int side = GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_SINGLE_WIDTH_HEIGHT);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Centres the square in logical pixels: an icon 60 wide with a side of 40 leaves 10 on
        // each side.
        painter.drawPixmap(QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side), loaded);
    }
    return picture;
}

void ShortcutGroupIcon::mouseMoveEvent(QMouseEvent *event)
{
    AppIconBase::mouseMoveEvent(event);
    // A pressed button means a click or a drag, and the picture stays as it is during both.
    if (event->buttons() != Qt::NoButton || m_memberTypes.isEmpty()) {
        return;
    }
    // A point outside the icon, above or below it included, counts as no slice and brings the
    // composite back.
    const int slice = rect().contains(event->pos()) ? SliceAt(event->pos().x()) : -1;
    if (slice < 0) {
        ShowComposite();
        return;
    }
    GetImageWidget()->SetCustomImage(MemberPicture(slice).toImage(), false);
    GetImageWidget()->update();
}

void ShortcutGroupIcon::leaveEvent(QEvent *event)
{
    AppIconBase::leaveEvent(event);
    ShowComposite();
}

// Restores the composite before showing, since a hover preview may still be in place from before
// the icon was hidden. The frame is switched along with the icon.
void ShortcutGroupIcon::SetVisible(bool visible)
{
    if (visible) {
        ShowComposite();
    }
    AppIconBase::SetVisible(visible);
    m_frame->setVisible(visible);
}

QString ShortcutGroupIcon::GetMimeType() const
{
    // ShortcutGroupWidget compares this exact text to tell where a drag came from, so the two must
    // stay equal.
    return QStringLiteral("DragShortcutFromDesktop");
}

// Puts the composite on a copy of the frame, giving the whole icon as one picture whatever member
// is being previewed. Painting on the copy leaves m_framePixmap unchanged.
QPixmap ShortcutGroupIcon::GetIconPixmap() const
{
    QPixmap pixmap = !m_framePixmap.isNull() ? m_framePixmap : m_frame->grab();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_composite.isNull()) {
        // The image size is in device pixels and is divided back to logical ones: 90 at ratio 1.5
        // is drawn 60 wide.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_composite.size()) / m_composite.devicePixelRatio()),
                          m_composite);
    }
    painter.end();
    return pixmap;
}

// Only announces the click with the group's JSON; the icon itself does not change.
void ShortcutGroupIcon::SlotClick()
{
    emit SigToggleShortcutGroupIcon(GetShortcutJsonParam());
}
