#pragma once
// The one shape of a recording inside an item model, shared by every window that lists or plays
// recordings: a QStandardItem whose data roles (REC_ITEM_ROLE) hold one recording record of the
// server, filled by SetItemData; the bridge from such an item to the player's media description;
// loading the recordings of one camera around a moment and opening the recording player on them;
// download names, unique ids, the user-log entries of a play, bookmark push updates, a playlist
// model from a reply, and the label helpers of the filters.
//
// Server records are hostile until read: every member is read with its typed default (a member
// of another type is a missing one), the thumbnail is decoded once per item and never replaced
// by a refresh. Static members only; GUI thread only (they read the global stores and send
// requests).

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>

class BorvWebApiCallback;
class MultiSelectModeBtn;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QWidget;
class RecLabel;
struct sMediaInfo;

namespace Json {
class Value;
}

enum REC_ITEM_ROLE : int
{
    REC_ROLE_ID = 256,
    REC_ROLE_SRC_KIND = 257,
    REC_ROLE_CRV_ID = 258,
    REC_ROLE_CAM_ID = 259,
    REC_ROLE_CAM_ID_ON_REC = 260,
    REC_ROLE_PLAY_CRV_ID = 261,
    REC_ROLE_PLAY_CAM_ID = 262,
    REC_ROLE_PLAY_CAM_ID_ON_REC = 263,
    REC_ROLE_MOUNT_ID = 264,
    REC_ROLE_ARCH_ID = 265,
    REC_ROLE_RECORD_ID = 266,
    REC_ROLE_FISHEYE_PARAM = 267,
    REC_ROLE_MOUNT_TYPE = 268,
    REC_ROLE_CAM_NAME = 269,
    REC_ROLE_DISP_CAM_NAME = 270,
    REC_ROLE_FOLDER = 271,
    REC_ROLE_FILE_NAME = 272,
    REC_ROLE_START_TIME = 273,
    REC_ROLE_STOP_TIME = 274,
    REC_ROLE_SEEK_TIME = 275,
    REC_ROLE_OFFSET_TIME = 276,
    REC_ROLE_FRAME_COUNT = 277,
    REC_ROLE_VIDEO_TYPE = 278,
    REC_ROLE_SIZE = 279,
    REC_ROLE_RESO_W = 280,
    REC_ROLE_RESO_H = 281,
    REC_ROLE_HAS_AUDIO = 282,
    REC_ROLE_LOCKED = 283,
    REC_ROLE_RECORDING = 284,
    REC_ROLE_CLOSING = 285,
    REC_ROLE_STATUS_FLAGS = 286,
    REC_ROLE_MARK_AS_DEL = 287,
    REC_ROLE_PLAYABLE = 288,
    REC_ROLE_START_TEXT = 289,
    REC_ROLE_DURATION_TEXT = 290,
    REC_ROLE_TITLE_RIGHT_FORMAT = 291,
    REC_ROLE_SERVER_NAME = 292,
    REC_ROLE_DESC_RIGHT_FORMAT = 293,
    REC_ROLE_VIEWED = 294,
    REC_ROLE_REC_MODE = 295,
    REC_ROLE_UPDATE_TIME = 296,
    REC_ROLE_PLAYING = 299,
    REC_ROLE_FLUSHING = 300,
    REC_ROLE_FLUSHED = 301,
    REC_ROLE_EVENT_TYPE = 302,
    REC_ROLE_DOWNLOAD_NAME = 303,
    REC_ROLE_DIRECT_DOWNLOAD = 306,
    // Transaction rows only (their other roles are the ones above): the transaction's own members.
    REC_ROLE_TRANS_BEGIN_TMSTMP = 307,
    REC_ROLE_TRANS_CLOSING = 308,
    REC_ROLE_TRANS_CONTENT = 309,
    REC_ROLE_TRANS_END_TMSTMP = 310,
    REC_ROLE_TRANS_ID = 311,
    REC_ROLE_TRANS_STATUS = 312,
    REC_ROLE_TRANS_TRANSACTION_ID = 313,
    REC_ROLE_TRANS_POSEVENT_IDS = 314,
    REC_ROLE_TRANS_VOLUME = 315,
    REC_ROLE_TRANS_CUSTOM_END_TIME = 316,
    REC_ROLE_TRANS_DISPLAY_MODE = 317,
    REC_ROLE_IVA_TASK_ID = 318,
    REC_ROLE_G726_LE = 321,
    REC_ROLE_SMART_SEARCH = 322,
    REC_ROLE_SYSTEM_LABEL = 323,
    REC_ROLE_CUSTOM_LABEL = 324,
    REC_ROLE_LABEL_ATTR = 325,
    REC_ROLE_REMARK = 326,
    REC_ROLE_PEOPLE_DISPLAY = 327,
    REC_ROLE_BKM_COUNT = 328,
    REC_ROLE_BKM_LIST = 329,
    REC_ROLE_FROM_EVENT_LOG = 330,
    REC_ROLE_BKM_PAGE = 332,
};

// Where a recording item comes from (role 257); bits of one set.
enum REC_SRC_KIND : int
{
    REC_SRC_RECORDING = 1,      // recording lists, live-view playback, log centre
    REC_SRC_IOMODULE = 16,      // I/O module history
    REC_SRC_DOOR = 32,          // door-controller logs
    REC_SRC_INTERCOM = 128,     // intercom logs
    REC_SRC_TRANSACTION = 256,  // transactions
    REC_SRC_ANALYTICS = 1024,   // video-analytics events
};

// The kind of event an item stands for (role 302); SetItemData writes plain recordings.
enum REC_EVENT_TYPE : int
{
    REC_EVENT_RECORDING = 0,
    REC_EVENT_ALERT = 1,
    REC_EVENT_TRANSACTION = 2,
    REC_EVENT_TIME_LAPSE = 3,
    REC_EVENT_IVA = 4,  // the video-analytics history list
};

// The user-log entries of a play (the server owns their texts).
enum REC_PLAY_LOG_TYPE : int
{
    REC_LOG_PLAY = 321913209,
    REC_LOG_PLAY_ARCHIVED = 321913210,
    REC_LOG_PLAY_MOUNTED = 321913211,
    REC_LOG_PLAY_ON_HOST = 321913237,
};

class RecUtils
{
public:
    // ---- Items ----------------------------------------------------------------------------
    // Fills the item from one recording record: timeOnly makes the start text the time alone,
    // directDownload and srcKind go to their roles, keepBookmarks keeps the bookmark roles the
    // item has (a refresh from a push update).
    static void SetItemData(QStandardItem *item, const Json::Value &rec, bool timeOnly, bool directDownload,
                            int srcKind, bool keepBookmarks);
    static void FillMediaInfo(sMediaInfo &info, QStandardItem *item);
    static bool IsItemPlayable(const QStandardItem *item);
    // Appends one row per playable recording of a "List" reply's "events"; returns the number of
    // records in "events".
    static int ParseRespToModel(const Json::Value &data, QStandardItemModel &model);

    // ---- Loading recordings of one camera ---------------------------------------------------
    // The recordings of one camera between two moments, through the signed-in server ("evtSrcId"
    // and "evtSrcType" name the server holding the camera); the request id, or 0 when the user
    // may not play recordings (then a message says so over parent).
    static int LoadRecording(QWidget *parent, int crvId, int cameraId, long long fromTime, long long toTime,
                             int srcKind, QSharedPointer<BorvWebApiCallback> callback, int limit);
    static int SendLoadRecordingWebApi(const Json::Value &params, QSharedPointer<BorvWebApiCallback> callback);
    // What the callers of LoadRecording call with its reply: opens the recording player on the
    // recordings clipped to the asked range (or says that there is none, unless openWhenEmpty).
    static void LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params, QWidget *widget,
                                  bool timeOnly, bool openWhenEmpty, QWidget *appWindow, QString title,
                                  bool logPlay, int srcKind);
    // The events overlapping [from, to], clipped to it (sizes scaled to the kept share), in input
    // order; keepAll keeps events outside the range too. Anything but an array gives [].
    static Json::Value ConfirmRange(const Json::Value &events, int from, int to, bool keepAll);

    // ---- Names and ids -------------------------------------------------------------------
    static QString GetRecDownloadFormat(REC_EVENT_TYPE type);
    static QString GetDownloadName(QString name, unsigned int startTime, REC_EVENT_TYPE type);
    static QString GetDownloadName(QModelIndex index);
    static QString GetRecUniqueId(int crvId, int id, int archId);
    static QString GetRecUniqueId(const QModelIndex &index);
    static QString GetRecUniqueId(const QStandardItem *item);

    // ---- Playback log and push updates ------------------------------------------------------
    static void LogPlayRec(const QModelIndex &index);
    // Applies a "bookmarkUpdate" push to the items held (keyed by unique id); the ids updated.
    static QList<QString> UpdateRecBkmList(const Json::Value &data, QHash<QString, QStandardItem *> &items);

    // ---- Labels ----------------------------------------------------------------------------
    static int GetCustomLabelCnt(const QList<RecLabel> &labels);
    // The bit for a new custom label: 0 when ten custom labels exist.
    static int GetAvailCustLabelType(const QList<RecLabel> &labels);
    // Filter-menu order: system labels (positive modes) first, then by text, then by |mode|.
    static bool LabelModeBtnLessThan(MultiSelectModeBtn *a, MultiSelectModeBtn *b);
};
