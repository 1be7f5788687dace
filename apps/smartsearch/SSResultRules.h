#pragma once
// The rules of the smart-search results panel that need no widget: the state of the lock,
// unlock and download buttons for a selection, the id list of a lock or unlock request (each
// recording once), the lock state written back after an answer, the download of a hit (its piece
// of the recording, under a cleaned file name) and the text of a row's search type. Static
// members only; GUI thread.

#include <QModelIndexList>
#include <QSet>
#include <QString>

#include <json/json.h>

#include "desktop/Privilege.h"
#include "webapi/Destructible.h"

class DownloadInfo;
class QModelIndex;
class QStandardItemModel;

class SSResultRules
{
public:
    // What the three state buttons show: the lock button or the unlock button, each enabled or
    // not, and the download button enabled or not.
    struct Buttons
    {
        bool lockVisible = true;
        bool unlockVisible = false;
        bool lockEnabled = false;
        bool unlockEnabled = false;
        bool downloadEnabled = false;
        bool operator==(const Buttons &o) const
        {
            return lockVisible == o.lockVisible && unlockVisible == o.unlockVisible && lockEnabled == o.lockEnabled &&
                   unlockEnabled == o.unlockEnabled && downloadEnabled == o.downloadEnabled;
        }
    };

    // The owner guard of a lock or unlock request: the recordings its answer changes.
    class LockRequest : public Destructible
    {
    public:
        explicit LockRequest(const QSet<int> &recordings) : ids(recordings) {}
        QSet<int> ids;
    };

    // The privilege operations that gate the buttons.
    static constexpr int kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_RECORDING;
    static constexpr int kOperLock = Privilege::PRIV_OPER_LOCK_RECORDING;

    // After a selection of selected rows (first the first selected row): with exactly one row,
    // the lock or unlock button by the row's lock state, enabled when the user may lock, and the
    // download button enabled when the user may download; otherwise all three disabled and the
    // visibility of shown kept.
    static Buttons ForSelection(const QModelIndex &first, int selected, bool mayLock, bool mayDownload,
                                const Buttons &shown);
    // An empty list: lock shown and disabled, unlock hidden and disabled, download disabled.
    static Buttons ForEmpty();

    // {"id": "0:<recording id>", "crvId": <server id>} per selected row in order, a recording
    // once; the ids go into ids. A JSON null without rows.
    static Json::Value BuildIdList(const QModelIndexList &rows, QSet<int> *ids);
    // Every row whose recording id is among ids gets the lock state; the rows changed.
    static int ApplyLock(QStandardItemModel *model, const QSet<int> &ids, bool locked);

    // The piece of the recording a hit covers, as a download of file type 4.
    static DownloadInfo BuildDownloadInfo(const QModelIndex &index);

    // "Motion Detection" ... "No-Idle Zone" for 1 to 6; empty otherwise.
    static QString DetectTypeText(int type);
};
