/*
 * Asks the recording server how many bytes per second the edited camera's recording would take and
 * shows this as gigabytes per day. SetCameraEdit must come before Estimate, which announces itself
 * and lets PerformEstimate collect the fields and send the request. ReadReply trims the reply and
 * EstimateCgiCallback checks it, storing the rate in m_usagePerSec before SigEstimateSuccess.
 * GetEstimateResult then formats the stored rate, so it is meant to be read after that signal.
 */
#include "apps/camera/cgi/SpaceEstimater.h"

#include <QLineEdit>

#include <json/json.h>

#include <cmath>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiReadAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace SpaceEstimaterFile {

const char *const kApi = "BORV.Vantory.Camera.VolEval";
// One constant for three uses that must agree: setting the parameter, taking it out of the logged
// copy and naming it to SendWebApi.
const char *const kPassword = "camPassWord";
// The longest "evalValue" read: far more than the 19 digits of the largest rate.
constexpr size_t kMaxValueBytes = 64;

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

}  // namespace SpaceEstimaterFile

SpaceEstimater::SpaceEstimater(QObject *parent) : QObject(parent)
{
}

// The pending request's callback is bound to this object, so the request is dropped before the
// object goes.
SpaceEstimater::~SpaceEstimater()
{
    Abort();
}

// Only forgets the request id; dropping a pending request is the work of Abort.
void SpaceEstimater::InitMembers()
{
    m_usagePerSec = 0;
    m_requestId = 0;
    m_edit = nullptr;
}

// Null is refused and the earlier edit stays in use; InitMembers is what clears it.
void SpaceEstimater::SetCameraEdit(AbstractCameraEdit *edit)
{
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit used for estimate space is null");
        return;
    }
    m_edit = edit;
}

void SpaceEstimater::Estimate()
{
    emit SigBeforeEstimate();
    // A negative code means that nothing was sent, and the signal then carries an empty text. 0
    // means only that the request is on its way; its outcome comes through EstimateCgiCallback.
    if (PerformEstimate() < 0) {
        emit SigEstimateFailed(QString());
    }
}

// Returns 0 once the request is sent, -1 without an edit, -2 without the record stream box, -3 to
// -15 for the first missing field of the table below, and -16 without the cloud vendor's client
// fields.
int SpaceEstimater::PerformEstimate()
{
    using namespace SpaceEstimaterFile;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Start estimation");
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No camera edit is available for getting information");
        return -1;
    }
    AbstractCameraEdit *edit = m_edit;
    const int crvId = edit->GetCrvId();
    const int camId = edit->GetCamIdOnRec();
    CameraCapInfo *capInfo = edit->GetCapInfo();

    auto line = [edit](CAMERA_EDITOR_IDX index, QList<QVariant> args = {}) {
        return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, std::move(args)));
    };
    auto combo = [edit](CAMERA_EDITOR_IDX index, QList<QVariant> args = {}) {
        return qobject_cast<BorvComboBox *>(edit->GetEditor(index, std::move(args)));
    };
    BorvLineEdit *ip = line(EDITOR_IDX_IP);
    BorvLineEdit *port = line(EDITOR_IDX_PORT);
    BorvComboBox *vendor = combo(EDITOR_IDX_BRAND);
    BorvComboBox *model = combo(EDITOR_IDX_MODEL);
    BorvComboBox *channel = combo(EDITOR_IDX_CHANNEL);
    BorvComboBox *videoFormat = combo(EDITOR_IDX_VIDEO_FORMAT);
    BorvLineEdit *sourcePath = line(EDITOR_IDX_SOURCE_PATH);
    BorvLineEdit *user = line(EDITOR_IDX_USER);
    BorvLineEdit *password = line(EDITOR_IDX_PASSWORD);
    BorvComboBox *recordStream = combo(EDITOR_IDX_STREAM_HIGH_QUALITY);
    // Checked ahead of the other fields, because its text gives the stream number by which the
    // frame rate, resolution and quality boxes are looked up.
    if (!recordStream) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Record stream combo box is null");
        return -2;
    }
    const QList<QVariant> stream{CamCapUtils::MapStreamNo(recordStream->currentText())};
    BorvComboBox *fps = combo(EDITOR_IDX_STREAM_FPS, stream);
    BorvComboBox *resolution = combo(EDITOR_IDX_STREAM_RESOLUTION, stream);
    BorvComboBox *quality = combo(EDITOR_IDX_STREAM_QUALITY, stream);
    BorvComboBox *rtsp = combo(EDITOR_IDX_TRANSPORT_PROTOCOL);

    // The position sets the return code: the address gives -3, the port -4 and the channel, as
    // thirteenth, -15. A new entry placed in the middle shifts the codes after it, and one more at
    // the end would reach -16, which the client fields use.
    const std::pair<const void *, const char *> required[] = {
        {ip, "Ip line edit is null"},
        {port, "Port line edit is null"},
        {vendor, "Vendor combo box is null"},
        {model, "Model combo box is null"},
        {videoFormat, "Video format combo box is null"},
        {sourcePath, "Source path line edit is null"},
        {user, "User line edit is null"},
        {password, "Password line edit is null"},
        {fps, "Fps combobox is null"},
        {resolution, "Resolution combo box is null"},
        {quality, "Vbr quality combo box is null"},
        {rtsp, "Rtsp protocol combo box is null"},
        // Built with the address and port fields, but read like them.
        {channel, "Channel combo box is null"},
    };
    int code = -3;
    for (const auto &field : required) {
        if (!field.first) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", field.second);
            return code;
        }
        --code;
    }

    const QString vendorName = vendor->GetCurrentData().toString();
    QString address = ip->text();
    QString portText = port->text();
    QString loggedAddress = address;
    // The cloud vendor in whatever letter case the model list spells it.
    if (IsNetatmoCamera(vendorName) || vendorName.compare(QLatin1String("Netatmo"), Qt::CaseInsensitive) == 0) {
        // These two are asked for only in this branch, as other vendors do not need them. The
        // address and port fields must exist all the same, since the table was checked first.
        BorvLineEdit *clientId = line(EDITOR_IDX_CLIENT_ID);
        BorvLineEdit *clientSecret = line(EDITOR_IDX_CLIENT_SECRET);
        if (!clientId || !clientSecret) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Client id or secret line edit is null");
            return -16;
        }
        // The two client values travel in the address parameter: id "abc" and secret "xyz" are
        // sent as "abc,xyz" with port "443", whatever the port field holds. The logged address
        // keeps only "abc", so the secret stays out of the journal.
        address = clientId->text() + QLatin1Char(',') + clientSecret->text();
        loggedAddress = clientId->text();
        portText = QStringLiteral("443");
    }
    const QString videoType = videoFormat->currentText();

    Json::Value params(Json::objectValue);
    params["camId"] = camId;
    params["camIP"] = SpaceEstimaterFile::Utf8(address);
    params["camPort"] = SpaceEstimaterFile::Utf8(portText);
    params["camDevice"] = SpaceEstimaterFile::Utf8(QStringLiteral("%1 %2").arg(vendorName, model->GetCurrentData().toString()));
    params["camVideoType"] = SpaceEstimaterFile::Utf8(videoType);
    // The capability info is the one thing read from the editor that may be null; the streaming
    // type is then sent empty.
    params["camStreamingType"] = SpaceEstimaterFile::Utf8(capInfo ? capInfo->GetVideoStmProtocol(videoType) : QString());
    params["camChannel"] = SpaceEstimaterFile::Utf8(channel->currentText());
    // Empty: the server records from the camera's default path.
    params["camSourcePath"] = SpaceEstimaterFile::Utf8(sourcePath->text());
    params["camUserName"] = SpaceEstimaterFile::Utf8(user->text());
    params[kPassword] = SpaceEstimaterFile::Utf8(password->text());
    params["camFps"] = SpaceEstimaterFile::Utf8(fps->currentText());
    params["camResolution"] = SpaceEstimaterFile::Utf8(resolution->currentText());
    params["camQuality"] = SpaceEstimaterFile::Utf8(CamCapUtils::MapVideoQualityValue(quality->currentText()));
    params["camRtspProtocol"] = CamCapUtils::MapRtspProtocol(rtsp->currentText());

    // The log gets its own copy, without the password and with the address that leaves out the
    // client secret, while params stays whole for sending.
    Json::Value logged = params;
    logged.removeMember(kPassword);
    logged["camIP"] = SpaceEstimaterFile::Utf8(loggedAddress);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "[%d]Space estimation params = '%s'", crvId,
             VTRYJson::WriteRedacted(logged).c_str());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Sending space estimation cgi");

    // Comes before the assignment below, which would otherwise overwrite the id of a request still
    // pending and let two replies reach the callback.
    Abort();
    m_requestId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("CamVolEval"), 1, crvId, params,
                             QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiReadAdapter<SpaceEstimater>(
                                 this, &SpaceEstimater::ReadReply, &SpaceEstimater::EstimateCgiCallback)),
                             QList<std::string>{kPassword}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    return 0;
}

void SpaceEstimater::Abort()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
}

Json::Value SpaceEstimater::ReadReply(const Json::Value &data)
{
    Json::Value kept(Json::objectValue);
    // A missing result counts as 0, but a missing "evalValue" becomes an empty text, which the
    // callback refuses as a number; an empty reply therefore still ends as a failure.
    kept["result"] = JsonIn(data, "result", 0);
    // A rate is a number of at most 19 digits: a longer text is no rate, and is not carried on.
    std::string value = JsonIn(data, "evalValue", "");
    if (value.size() > SpaceEstimaterFile::kMaxValueBytes)
        value.clear();
    kept["evalValue"] = value;
    return kept;
}

// Ends in exactly one signal: SigEstimateSuccess for result 0 with a readable rate, else
// SigEstimateFailed. The failure text comes from the request error or the result code, and is
// empty for an unreadable rate. A failure leaves the last good rate in m_usagePerSec.
void SpaceEstimater::EstimateCgiCallback(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // Cleared before any signal, so a slot that starts a new estimate keeps its id.
    m_requestId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Get space estimation FAILED");
        emit SigEstimateFailed(GetErrorMsg(data));
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Get space estimation SUCCESS");
    const int result = JsonIn(data, "result", 0);
    if (result != 0) {
        const QString message = GetEstimateErrorMsg(result);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Result = '%d', Error message = '%s'", result,
                 message.toUtf8().constData());
        emit SigEstimateFailed(message);
        return;
    }
    const QString text = QString::fromStdString(JsonIn(data, "evalValue", ""));
    bool valid = false;
    // The whole text has to be a decimal number: "", "12abc" and 9223372036854775808, one above
    // the 64-bit maximum, all leave valid false.
    const long long usage = text.toLongLong(&valid, 10);
    // A rate below zero is no usage at all: the reply is as unreadable as a word.
    valid = valid && usage >= 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Result = 0, Estimate = '%s', SpaceUsagePerSec = '%lld'",
             text.left(64).toUtf8().constData(), valid ? usage : 0LL);
    if (!valid) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Convert string strEstimation '%s' to int failed",
                 text.left(64).toUtf8().constData());
        emit SigEstimateFailed(QString());
        return;
    }
    // Stored before the signal, so a slot can call GetEstimateResult at once.
    m_usagePerSec = usage;
    emit SigEstimateSuccess();
}

// Rounds up to whole units of 1024 * 1024 * 1024 bytes: 250000 bytes per second make 21600000000 a
// day, about 20.1, and give 21. Even 1 byte per second gives 1, and only 0 gives 0.
long long SpaceEstimater::GigabytesPerDay(long long bytesPerSecond)
{
    // The cast comes first so that the product is floating point; in 64-bit integers it would
    // overflow for rates above about 1.07e14.
    const long double perDay = static_cast<long double>(bytesPerSecond) * 60 * 60 * 24 / (1024.0L * 1024 * 1024);
    return static_cast<long long>(std::ceil(perDay));
}

QString SpaceEstimater::GetEstimateResult() const
{
    return QStringLiteral("%1: %2 (%3)")
        .arg(StrTable::LoadStr(StrTable::camera_volume_usage))
        .arg(GigabytesPerDay(m_usagePerSec))
        .arg(StrTable::LoadStr(StrTable::vtry_common_size_gb));
}

// Called for results other than 0 only. 6 gives the authentication text, and a code without a
// case, such as 9, the general error.
QString SpaceEstimater::GetEstimateErrorMsg(int result)
{
    switch (result) {
        case 4:
            return StrTable::LoadStr(StrTable::camera_conn_test_err_host);
        case 5:
            return StrTable::LoadStr(StrTable::common_conn_test_err_model);
        case 6:
            return StrTable::LoadStr(StrTable::camera_conn_test_err_auth);
        case 7:
            return StrTable::LoadStr(StrTable::camera_conn_test_err_multipart);
        case 8:
            return StrTable::LoadStr(StrTable::camera_conn_test_err_mjpeg);
        case 15:
            return StrTable::LoadStr(StrTable::camera_conn_test_err_novideo);
        default:
            return StrTable::LoadStr(StrTable::camera_conn_test_error);
    }
}
