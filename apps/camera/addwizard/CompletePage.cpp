/*
 * Turns the stored camera record into the two result tables. SetData has BuildRows choose the keys
 * for the add mode and pair titles with values by position, then adds the tables and notes whether
 * the analytics footnote may appear. Sizing is left to AdjustTables, which runs from a zero timer
 * after the page shows, or after SetData if the page is already visible. SetData should run before
 * the page is first shown, since showEvent reads the footnote flag it sets.
 */
#include "apps/camera/addwizard/CompletePage.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/panel/TablePanel.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/panel/TablePanelList.h"
#include "widget/WidgetUtils.h"

namespace CompletePageFile {

// A missing key gives an empty text, so callers need no check of their own.
QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// A missing member reads as null, which lets nested reads such as detailInfo then camIP run on an
// incomplete record. The result is a reference and must not be kept longer than the record.
const Json::Value &Member(const Json::Value &object, const char *key)
{
    return VTRYJson::MemberOrNull(object, key);
}

}  // namespace CompletePageFile

CompletePage::CompletePage()
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_wizard_complete));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tables = new TablePanelList(content);
    column->addWidget(m_tables, 1);
    m_footnote = new BorvFootnoteLabel(content);
    m_footnote->setObjectName(QStringLiteral("analyticsFootnote"));
    // Without a skin the link colour is simply an empty string.
    const Skin *skin = GetSkinInstance();
    const QString colour = skin ? skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR) : QString();
    m_footnote->SetFootnote(FillHyperText(StrTable::LoadStr(StrTable::camera_promote_qva), QStringLiteral("qva_app"),
                                          colour, QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    // Starts hidden; showEvent decides whether it appears.
    m_footnote->hide();
    column->addWidget(m_footnote);
    connect(m_footnote, &QLabel::linkActivated, this, &CompletePage::SlotLinkActivated);
    SetPageContent(content);
}

void CompletePage::SlotLinkActivated(const QString &)
{
    // Any link in the footnote opens the same app, so the link's name is ignored.
    LaunchApp(APP_VIDEO_ANALYTICS, 0, nullptr);
}

void CompletePage::showEvent(QShowEvent *event)
{
    BorvWizardPage::showEvent(event);
    // m_analyticsHint starts as true, so for a camera on another server SetData must have cleared
    // it by now. Nothing on this page hides the footnote again once it is shown.
    if (m_analyticsHint && AppUtils::IsCrvHasQva(0))
        m_footnote->show();
    // The panels fill their rows when they first show: fit the list to them once they have.
    QTimer::singleShot(0, this, &CompletePage::AdjustTables);
}

void CompletePage::AdjustTables()
{
    for (TablePanel *panel : m_tables->GetTables()) {
        BorvFitContentHeightTable *table = panel->GetTable();
        // frameWidth() is one edge, and the fixed height includes the top and bottom ones: rows of
        // 150 with a frame of 1 need 152. The panels are sized before the content widget that
        // holds them.
        table->setFixedHeight(table->GetTableHeight() + 2 * table->frameWidth());
        panel->adjustSize();
    }
    if (QWidget *content = m_tables->widget())
        content->adjustSize();
}

// The order here must match the value lists in BuildRows, as the two are joined by position. The
// cloud titles drop address and port and end with the client id and secret, so brand and model
// move up to second and third place.
void CompletePage::FillTitle(QStringList &basic, QStringList &video, TITLE_TYPE type)
{
    const QString name = StrTable::LoadStr(StrTable::camera_camera_attr_name);
    const QString brand = StrTable::LoadStr(StrTable::camera_camera_attr_vendor);
    const QString model = StrTable::LoadStr(StrTable::camera_camera_attr_model);
    if (type == TITLE_CLOUD) {
        basic = QStringList{name, brand, model, QStringLiteral("client_id"), QStringLiteral("client_secret")};
    } else {
        basic = QStringList{name, StrTable::LoadStr(StrTable::camera_camera_attr_ip),
                 StrTable::LoadStr(StrTable::camera_camera_attr_port), brand, model};
    }
    // The last three titles stand for stream indexes 0, 1 and 2.
    video = QStringList{StrTable::LoadStr(StrTable::camera_camera_attr_video_type),
             StrTable::LoadStr(StrTable::camera_camera_audio_format),
             StrTable::LoadStr(StrTable::camera_profile_high_quality),
             StrTable::LoadStr(StrTable::camera_profile_balanced),
             StrTable::LoadStr(StrTable::camera_profile_low_bandwidth)};
}

void CompletePage::ParseCompleteAddResoFps(const Json::Value &camera, int index, QString &resolution, int &fps)
{
    const Json::Value &streams = CompletePageFile::Member(camera, "stm_info");
    // With fewer than 3 streams, or an index outside the list, both outputs keep the caller's
    // values, so they must be set beforehand. A list of 2 gives nothing even for index 0.
    if (streams.isArray() && streams.size() >= 3 && index >= 0 && index < static_cast<int>(streams.size())) {
        const Json::Value &stream = streams[static_cast<Json::ArrayIndex>(index)];
        resolution = CompletePageFile::Text(stream, "resolution");
        fps = JsonIn(stream, "fps", 0);
    }
}

// Replaces an empty resolution and a frame rate of 0 with the "same" message, each independently
// of the other; a rate of 15 becomes "15".
void CompletePage::PatchSameWithCamera(int fps, QString &resolution, QString &fpsText)
{
    const QString same = StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    if (resolution.isEmpty())
        resolution = same;
    fpsText = fps == 0 ? same : QString::number(fps);
}

QString CompletePage::GetStreamingStr(CAM_WIZARD_MODE mode, int index, const Json::Value &camera)
{
    QString resolution;
    int fps = 0;
    if (mode == CAM_WIZARD_MODE_FULL) {
        ParseCompleteAddResoFps(camera, index, resolution, fps);
    } else {
        // The quick reply is read for one stream only, so the index is ignored and the three
        // profile rows show the same text.
        const Json::Value &stream = CompletePageFile::Member(camera, "stream1");
        resolution = CompletePageFile::Text(stream, "resolution");
        fps = JsonIn(stream, "fps", 0);
    }
    QString fpsText;
    PatchSameWithCamera(fps, resolution, fpsText);
    // "1920x1080" with 30 gives "1920x1080 @ 30 FPS", and with 0 just "1920x1080". An empty
    // resolution has become the message by now and is shown alone, whatever the rate.
    if (resolution == StrTable::LoadStr(StrTable::camera_camera_field_disable_msg) || fps == 0)
        return resolution;
    return QStringLiteral("%1 @ %2 FPS").arg(resolution, fpsText);
}

bool CompletePage::IsCloudVendor(const QString &vendor)
{
    // The second comparison also catches spellings such as "NETATMO". Both the masking in
    // BuildRows and the log filter in SetData depend on this answer.
    return IsNetatmoCamera(vendor) || vendor.compare(QLatin1String("Netatmo"), Qt::CaseInsensitive) == 0;
}

CompletePage::Rows CompletePage::BuildRows(CAM_WIZARD_MODE mode, const Json::Value &camera)
{
    using CompletePageFile::Member;
    using CompletePageFile::Text;
    // The two replies name the same things differently: the full add keeps address, brand and
    // model under detailInfo, and its video type is already text, while the quick add has them at
    // the top level with a codec number to map.
    const bool full = mode == CAM_WIZARD_MODE_FULL;
    const Json::Value &detail = Member(camera, "detailInfo");
    const QString name = Text(camera, full ? "name" : "newName");
    const QString address = full ? Text(detail, "camIP") : Text(camera, "ip");
    const QString brand = full ? Text(detail, "camVendor") : Text(camera, "vendor");
    const QString model = full ? Text(detail, "camModel") : Text(camera, "model");
    const QString video = full ? Text(detail, "camVideoType")
                               : CamCapUtils::MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(camera, "videoCodec", 0)));
    const QString audio = CamCapUtils::MapAudioType(JsonIn(camera, full ? "camAudioType" : "audioCodec", 0));
    const QString port = QString::number(JsonIn(camera, "port", 0));

    Rows rows;
    rows.cloud = IsCloudVendor(brand);
    if (rows.cloud) {
        FillTitle(rows.basicTitles, rows.videoTitles, TITLE_CLOUD);
        // A cloud address holds the id and the secret separated by commas: "abc,xyz,1" gives the
        // id "abc" and the secret "xyz". Without a comma the whole address is the id and the
        // secret is empty.
        const int comma = address.indexOf(QLatin1Char(','));
        const QString clientId = comma < 0 ? address : address.left(comma);
        const QString secret = comma < 0 ? QString() : address.mid(comma + 1).section(QLatin1Char(','), 0, 0);
        // The secret only decides between the mask and an empty cell; its text does not enter the
        // rows.
        rows.basicValues = QStringList{name, brand, model, clientId,
                            secret.isEmpty() ? QString() : QString::fromLatin1(kSecretMask)};
    } else {
        FillTitle(rows.basicTitles, rows.videoTitles, TITLE_NORMAL);
        rows.basicValues = QStringList{name, address, port, brand, model};
    }
    rows.videoValues = QStringList{video, audio, GetStreamingStr(mode, 0, camera), GetStreamingStr(mode, 1, camera),
                        GetStreamingStr(mode, 2, camera)};
    return rows;
}

void CompletePage::SetData(CAM_WIZARD_MODE mode, int serverId, const Json::Value &camera)
{
    const Rows rows = BuildRows(mode, camera);
    m_tables->AddTable(StrTable::LoadStr(StrTable::system_basic_information), rows.basicTitles, rows.basicValues);
    m_tables->AddTable(StrTable::LoadStr(StrTable::camera_camera_video), rows.videoTitles, rows.videoValues);
    m_analyticsHint = serverId == 0;
    // If the page is already visible, its showEvent has passed and would not fit the new tables.
    if (isVisible())
        QTimer::singleShot(0, this, &CompletePage::AdjustTables);
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3)) {
        // The record may carry the camera's password or, as its address, a cloud client secret.
        Json::Value shown = camera;
        // The address keys are removed from the copy only for a cloud camera, as an ordinary
        // address is no secret. The isObject test comes first because JsonCpp does not allow
        // member access on an array or a plain value.
        if (shown.isObject() && rows.cloud) {
            shown.removeMember("ip");
            shown.removeMember("host");
            // If the record has no detailInfo, operator[] adds a null one, which affects only this
            // copy.
            if (shown["detailInfo"].isObject())
                shown["detailInfo"].removeMember("camIP");
        }
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "%s", VTRYJson::WriteRedacted(shown).c_str());
    }
}
