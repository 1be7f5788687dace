#pragma once
// The snapshot app's rules without widgets, for its windows and their table tests: the preview's
// auto-hide time and icon size, the download file names, the size text, the list's request
// parameters, commands and button states, the merge plan of an auto-update reply, and the
// advanced page's limits and save checks. Stateless; any thread.

#include <QList>
#include <QSize>
#include <QString>

#include <json/json.h>

#include <functional>
#include <string>

class QImage;

class SnapshotRules
{
public:
    SnapshotRules() = delete;

    // ---- preview ------------------------------------------------------------------------------

    // The auto-hide time of a preview, in ms: positive to run the timer that long, 0 to hide the
    // preview at once, -1 to keep it until closed. durationIndex is the user's choice (0 none,
    // 1 to 4 five to twenty seconds, 5 until closed; anything else fifteen seconds); givenMs a
    // time to use instead of the table (0 or less: none).
    static int PreviewHideMs(bool previewEnabled, int durationIndex, int givenMs);
    // True for the small button icons: both sides of the preview below the threshold's.
    static bool IsSmallPreview(QSize preview, QSize threshold);
    // "<camera>-yyyyMMdd-hhmmss.jpg" of a local time given as its text.
    static QString PreviewFileName(const QString &camName, const QString &timeText);

    // ---- list rows and names ------------------------------------------------------------------

    // A byte count as "<n> <unit>": divided by 1024 while the quotient stays above 0, the last
    // value rounded half away from zero ("Bytes", "KB", "MB", "GB", "TB").
    static QString FileSizeDisplay(int bytes);
    // "<camera>-<time text><tail>": the tail is the file name from four characters before the
    // last "-Modified" (else the last ".jpg") to its end, or the whole name without either.
    static QString GenFileName(const QString &fileName, const QString &camName, const QString &timeText);
    // The "objList" of snapshot ids: {"id": "0:<id>"} each.
    static Json::Value ObjList(const QList<int> &ids);
    // The JPEG picture of a record's Base64 text; a null image for text that is not strict
    // Base64 of a JPEG, longer than kMaxPictureText, or a picture of more than kMaxPicturePixels.
    static QImage DecodePicture(const std::string &base64);
    static constexpr int kMaxPictureText = 8 * 1024 * 1024;
    static constexpr qint64 kMaxPicturePixels = 4096LL * 4096LL;

    // ---- list requests ------------------------------------------------------------------------

    // The id of a category entry as text, "!" without one.
    static QString EntryId(const Json::Value &entry);
    // True for a day or half-day entry of the date category.
    static bool IsDayEntry(const Json::Value &entry);
    // The parameters of a list, count or command request: the filter's committed members, a
    // day entry's range narrowed by the filter's "from"/"to" (unless all), "start" of the page
    // and, with a sort rule, "sortInfo" "<rule>,asc".
    static Json::Value FilterParams(const Json::Value &committed, const Json::Value &entry, bool all, int page,
                                    const QString &sortRule);
    // The method of a command (0 to 8; empty for another value).
    static QString CommandMethod(int cmd);
    // The parameters a command sends: the object list for 0 to 2; for 3 the all parameters with
    // "deleteAllCommand" (true without a filter); for 4 and 5 the all parameters and for 6 to 8
    // the entry parameters, both without "start", "limit" and "sortInfo".
    static Json::Value CommandParams(int cmd, const Json::Value &objList, const Json::Value &params,
                                     bool filterActive);
    // Whether a record belongs to the entry: always for the all entry; for a day entry of the
    // date category when "from_start" <= "createdTm" < "from_end"; never otherwise.
    static bool IsInEntry(const Json::Value &record, const Json::Value &entry, const QString &categKey);

    // ---- buttons ------------------------------------------------------------------------------

    struct Privileges
    {
        bool view = false;
        bool change = false;
        bool download = false;
        bool lock = false;
        bool remove = false;
    };
    struct SelectionState
    {
        bool edit = false;
        bool download = false;
        bool deleteSelected = false;
        bool lockSelected = false;
        bool unlockSelected = false;
    };
    // The buttons that act on the selection, from the locked flags of the selected rows.
    static SelectionState Selection(const QList<bool> &selectedLocked, const Privileges &privileges);

    // ---- auto update --------------------------------------------------------------------------

    struct UpdatePlan
    {
        QList<int> refill;       // indexes into the reply's "data" of records to fill again
        QStringList added;       // record ids new in the entry
        int newestUpdate = 0;    // the largest "update_time" of the reply's records (0 without)
        bool deleted = false;    // the reply names deleted records
        bool sortChanged = false;
        bool refresh = false;    // added, deleted or sortChanged
    };
    // What one auto-update reply means for a page that holds the record ids isKnown names: records
    // changed after lastUpdate and held are refilled, those not held but in the entry make a
    // refresh, as do deleted records and a reply sorted by another rule than sortRule.
    static UpdatePlan PlanUpdate(const Json::Value &reply, const std::function<bool(const QString &)> &isKnown,
                                 const Json::Value &entry, const QString &categKey, int lastUpdate,
                                 const QString &sortRule);

    // ---- advanced settings --------------------------------------------------------------------

    // The largest folder size limit in MB: the volume's size in GB (at least 1) times 1024.
    static int SizeLimitMaxMb(int volSpaceGB);

    enum SAVE_CHECK : int
    {
        SAVE_NO_CHANGE = 0,
        SAVE_INVALID = 1,
        SAVE_GO = 2,
    };
    // What Save does: nothing changed (with a valid size and a folder) says so, an invalid
    // setting stops it, else it saves.
    static SAVE_CHECK CheckSave(bool dirty, bool sizeValid, bool folderChosen, bool sizeChecked, bool daysChecked,
                                bool daysValid);
};
