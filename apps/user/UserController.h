#pragma once
// The data layer of the users app for one server (the server of the app window holding its
// parent widget): the server's users, groups and privilege profiles in three item models (the
// record under role 257, a user's id under role 258), category counts and two flags, and the
// storage server's local account and group names that the add and edit forms check names
// against. Every change goes through Mutation, keyed by an operation of the table below: at most
// one request per operation is in flight (a new one aborts its predecessor, never another
// operation's), its done signal always comes first, and only a success reloads everything (ending
// in SigLoadDone).
//
// - Load: the two storage-server lists and "Enum" as one request group; a second Load aborts the
//   first group, so one SigLoadDone answers both. A failed "Enum" keeps the models as they were.
// - Passwords travel only inside the request layer's encrypted block, are dropped from the kept
//   parameters as soon as the request is out, and no journal line carries one or a request.
// - CheckProfileConflict runs an assignment's action at once, after the user's Yes, or not at all
//   (a failed check shows the server's error and drops the action).
// GUI thread only.

#include <QFuture>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QStringList>
#include <QVector>

#include <json/json.h>

#include <functional>
#include <memory>
#include <string>

#include "apps/user/GroupData.h"
#include "apps/user/UserData.h"
#include "apps/privilege/ProfileData.h"
#include "webapi/ListReplyCut.h"

class ActionHolderBase;
class BorvBaseWindow;
class BorvWebApiCallback;
class Destructible;
class QTimer;
template <typename T>
class QFutureWatcher;
class UserPhotoManager;
class WebApiPrepared;

class UserController : public QObject
{
    Q_OBJECT
public:
    enum USERAPP_OPERATION : int
    {
        UO_CREATE_USER = 0,
        UO_EDIT_USER = 1,
        UO_DELETE_USER = 2,
        UO_ENABLE_USER = 3,
        UO_DISABLE_USER = 4,
        UO_CHANGE_USER_PROFILE = 5,
        UO_ADD_PROFILE = 6,
        UO_EDIT_PROFILE = 7,
        UO_DELETE_PROFILE = 8,
        UO_DELETE_GROUP = 9,
        UO_SAVE_GROUP = 10,
        UO_COUNT = 11,
    };

    typedef void (UserController::*DoneSignal)(bool, const Json::Value &);
    struct UoEntry
    {
        QString method;
        DoneSignal doneSignal;
    };
    static const UoEntry m_UoArray[UO_COUNT];

    enum : int
    {
        ROLE_RECORD = Qt::UserRole + 1,
        ROLE_USER_ID = Qt::UserRole + 2,
    };
    // A list of the server holds at most this many records; the rest is left out (journalled).
    static constexpr int kMaxRows = 20000;
    // The longest text member a row keeps of a user, group or profile record, in bytes.
    static constexpr int kMaxTextBytes = 1024;
    // The reload after a domain update repeats this often while the server synchronises.
    static constexpr int kDomainSyncRepeatMs = 5000;
    // Rows put into the models in one turn of the event loop when a loaded list is filled: a
    // list of 10,000 accounts fills over 20 turns, none of them longer than a frame.
    static constexpr int kFillStepRows = 500;
    // The accounts whose records a load's reply makes before its rows go in (the first fill
    // steps'); the others' are made on the pool meanwhile.
    static constexpr int kFirstRecords = 2 * kFillStepRows;
    void SetDomainSyncRepeatMs(int ms) { m_domainRepeatMs = ms; }

    explicit UserController(QWidget *parent);
    ~UserController() override;

    int GetCrvId() const { return m_crvId; }
    QStandardItemModel *UserModel() const { return m_userModel; }
    QStandardItemModel *GroupModel() const { return m_groupModel; }
    QStandardItemModel *ProfileModel() const { return m_profileModel; }
    UserPhotoManager *PhotoManager() const { return m_photoManager; }
    // What the last load left out of the accounts (more than kMaxRows, or a reply refused as
    // larger than the client reads: the lists then hold none), as the users list's note says it.
    const ListReplyCut &GetUserListCut() const { return m_userCut; }
    bool IsAccountNumOverLimit() const { return m_accountNumOverLimit; }
    bool IsEnableDomain() const { return m_domainEnabled; }
    // The last domain load said the server is still syncing its domain (the lists show "syncing").
    bool IsDomainSyncing() const { return m_domainSyncing; }
    // [layer][entry]: layer 0 by privilege (all, managers, spectators), layer 1 by status (all,
    // usable, disabled or expired); empty before the first successful load.
    QVector<QVector<int>> UserCategoryCounts() const { return m_categoryCounts; }
    bool IsUserDataReady() const;
    // True while a loaded reply's rows are still being put into the models.
    bool IsFilling() const;
    // While held, a fill stops after the step it is in and goes on when released: the moment
    // of a reload during a fill is then the caller's, not the event loop's.
    void HoldFill(bool held);
    int GetPendingReqId(USERAPP_OPERATION op) const { return m_opReqIds[op]; }
    // The parameters of the user commit being sent, without its passwords.
    const Json::Value &PendingUserParams() const { return m_pendingUserParams; }

    // ---- loading ----------------------------------------------------------------------------
    void Load();

    // ---- lookups ----------------------------------------------------------------------------
    UserData GetUser(int row) const;
    GroupData GetGroup(int row) const;
    ProfileData GetProfile(int row) const;
    UserData GetUser(const QModelIndex &index) const;
    ProfileData GetProfile(const QModelIndex &index) const;
    UserData GetUserById(int id) const;
    // GetUserById for each id, in their order, with one pass over the users.
    QList<UserData> GetUsersByIds(const QList<int> &ids) const;
    GroupData GetGroupById(int id) const;
    ProfileData GetProfileById(int id) const;
    bool IsUserNameExisted(const QString &name) const;
    bool IsGroupNameExisted(const QString &name) const;
    bool IsProfileNameExisted(const QString &name) const;
    QStringList GetExistUserNames(QString name) const;
    QStringList GetExistGroupNames(QString name) const;
    QStringList GetExistProfileNames(QString name) const;
    QList<ProfileData> GetProfileList(bool withNone) const;
    ProfileData TemplateProfile() const;
    QStringList StorageUserNames() const { return m_storageUserNames; }
    QStringList StorageGroupNames() const { return m_storageGroupNames; }

    // ---- photos -----------------------------------------------------------------------------
    bool GetPhoto(const UserData &user, QPixmap *out);
    QFuture<bool> DownloadPhoto(const UserData &user);
    void RemovePhotoFromCache(const UserData &user);
    // The picture of a user without a photo: disabled or expired first, then the editing one.
    static QPixmap DefaultAccountPhoto(int status, bool forEditing);

    // ---- requests for other windows ---------------------------------------------------------
    int GetPasswordRule(QSharedPointer<BorvWebApiCallback> callback);
    int GetUserDetail(const QString &userName, QSharedPointer<BorvWebApiCallback> callback);
    void DownloadReport(qint64 sizeKb, const QStringList &uids, const QString &fileName);

    // ---- mutations --------------------------------------------------------------------------
    void AddUser(const UserData &user, const ProfileData &profile);
    void UpdateUser(const UserData &edited, const UserData &stored);
    void EnableUsers(const QStringList &users);
    void DisableUsers(const QStringList &users);
    void DeleteUsersFromWardex(const QStringList &users);
    void DeleteUsersFromCRVM(const QStringList &users);
    void DeleteGroupsFromWardex(const QStringList &groups);
    void DeleteGroupsFromCRVM(const QStringList &groups);
    void SaveGroup(const GroupData &group, const ProfileData &profile);
    void ChangeUserProfile(const QList<int> &ids, const ProfileData &profile, bool editPrivContent,
                           bool isGroup);
    void AddProfile(const ProfileData &profile);
    void EditProfile(const ProfileData &profile);
    void DeleteProfiles(const QStringList &ids);
    void CheckProfileConflict(const QList<int> &userIds, const ProfileData &profile, BorvBaseWindow *window,
                              QSharedPointer<ActionHolderBase> action);
    void Mutation(const Json::Value &params, USERAPP_OPERATION op, QList<std::string> encryptNames);

    // The profile's members of a request: id, name, class, description and one compact JSON
    // text {"data": [...]} per shown section.
    static void AppendProfileParams(Json::Value &params, const ProfileData &profile);
    // Replaces model's rows by one row per JSON object of items (anything else is skipped), at
    // most kMaxRows: the object (each text member cut to kMaxTextBytes) under ROLE_RECORD and,
    // withId, its id under ROLE_USER_ID.
    static void FillRows(QStandardItemModel *model, const Json::Value &items, bool withId);
    // Tests: what takes the rows a load replaced (and owns them) in place of a pool thread that
    // deletes them; null: the pool thread.
    static void SetReplacedRowsSink(std::function<void(const QList<QStandardItem *> &)> sink);
    // Starts the making of a reply's profiles' records (the pool's by default: QtConcurrent::run);
    // tests take the job to run it when they choose. Empty: back to the default.
    static void SetProfileRecordsStarter(std::function<QFuture<void>(std::function<void()>)> starter);
    // The same for the making of the accounts' records past the first kFirstRecords; the job says
    // whether it made them all (not when a newer load replaced its load first: it stops there).
    static void SetAccountRecordsStarter(std::function<QFuture<void>(std::function<bool()>)> starter);
    // Appends the rows of items from `from` on, at most `count` of them and never past kMaxRows
    // in the model, in one insertion; returns the index after the last item read (items.size()
    // when the list is done, a cut list included). `records`, when given, holds the records
    // already made for the items at their indexes.
    static int AppendRows(QStandardItemModel *model, const Json::Value &items, int from, int count,
                          bool withId, const QVector<QVariant> *records = nullptr);
    // The records of the first kMaxRows items as AppendRows makes them, each at its item's index
    // (a null variant for an item that is no object); any thread. A reply's are made on its
    // parse thread.
    static QVector<QVariant> MakeRecords(const Json::Value &items);
    // The records of a load reply's accounts, groups and profiles (records[0] to [2]), each as
    // MakeRecords makes it, made on the pool's threads as well as this one (a profile listing
    // thousands of cameras from pieces of its large lists); any thread.
    static void MakeReplyRecords(const Json::Value &reply, QVector<QVariant> records[3]);
    // The sum of "catogInfo" members per category entry.
    static QVector<QVector<int>> CountCategories(const Json::Value &catogInfo);
    // The question of a conflicting assignment, the profile's name escaped.
    static QString ConflictQuestion(const QString &profileName);

    // Reply handlers (through guarded callback adapters).
    void UserListCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void GroupListCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void EnumCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void DomainReloadCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    // The same replies as Load and the domain reload receive them: the reply is kept and its
    // rows go into the models kFillStepRows at a time, SigLoadDone after the last.
    void EnumReplied(bool success, QSharedPointer<const Json::Value> data);
    void DomainReloadReplied(bool success, QSharedPointer<const Json::Value> data);
    // A load refused as larger than the client reads (the reply being delivered) empties the lists.
    void ApplyRefusal();
    void MutationCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void ConflictCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    // All of a load's replies handled; SigLoadDone follows once their rows are in the models.
    void SigRepliesDone();
    void SigLoadStarted();
    void SigLoadDone();
    void SigSetSyncPanelVisible(bool blVisible);
    void SigDownloadPhotoStarted();
    void SigDownloadPhotoDone();
    void SigAddUserDone(bool success, const Json::Value &reply);
    void SigUpdateUserDone(bool success, const Json::Value &reply);
    void SigDeleteUsersDone(bool success, const Json::Value &reply);
    void SigEnableUsersDone(bool success, const Json::Value &reply);
    void SigDisableUsersDone(bool success, const Json::Value &reply);
    void SigChangeUserProfileDone(bool success, const Json::Value &reply);
    void SigAddProfileDone(bool success, const Json::Value &reply);
    void SigEditProfileDone(bool success, const Json::Value &reply);
    void SigDeleteProfilesDone(bool success, const Json::Value &reply);
    void SigDeleteGroupsDone(bool success, const Json::Value &reply);
    void SigSaveGroupDone(bool success, const Json::Value &reply);

public slots:
    void SlotLoadAfterUpdateDomain();

private:
    enum LOAD_REQUEST : int
    {
        LOAD_USERS = 0,
        LOAD_GROUPS = 1,
        LOAD_ENUM = 2,
        LOAD_DOMAIN = 3,
        LOAD_COUNT = 4,
    };

    static Json::Value EnumParams();
    static QStringList ReadNames(const Json::Value &data, const char *arrayName);
    void AbortLoad(LOAD_REQUEST kind);
    void ApplyEnum(const Json::Value &data);
    void ApplyEnumInSteps(QSharedPointer<const Json::Value> data);
    void ApplyEnumFlags(const Json::Value &data);
    void FinishDomainReload(bool success, const Json::Value &data);
    void StopFill();
    void SlotFillStep();
    void EmitLoadDoneAfterFill();
    void CommitUser(Json::Value params, const UserData &user);
    QStringList NamesWithout(const QStringList &names, const QString &name) const;

    int m_crvId = 0;
    QStandardItemModel *m_userModel = nullptr;
    QStandardItemModel *m_groupModel = nullptr;
    QStandardItemModel *m_profileModel = nullptr;
    UserPhotoManager *m_photoManager = nullptr;
    QVector<QVector<int>> m_categoryCounts;
    ListReplyCut m_userCut;
    Json::Value m_pendingUserParams{Json::objectValue};
    bool m_accountNumOverLimit = false;
    bool m_domainEnabled = false;
    bool m_domainSyncing = false;
    QStringList m_storageUserNames;
    QStringList m_storageGroupNames;
    int m_opReqIds[UO_COUNT] = {};
    int m_loadReqIds[LOAD_COUNT] = {};
    QList<int> m_conflictReqIds;
    bool m_dataReady = false;
    int m_domainRepeatMs = kDomainSyncRepeatMs;
    // The reply being filled in steps: the list (0 accounts, 1 groups, 2 profiles) and the
    // next of its items.
    QSharedPointer<const Json::Value> m_fillReply;
    // The records the parse thread made for that reply, if any.
    std::shared_ptr<const WebApiPrepared> m_fillPrepared;
    int m_fillList = 0;
    int m_fillNext = 0;
    bool m_loadDoneAfterFill = false;
    QTimer *m_fillTimer = nullptr;
    // The records of the reply being filled that the fill reached before they were made (the
    // later accounts' or the profiles'): the fill goes on when they are.
    QFutureWatcher<void> *m_profilesWatcher = nullptr;
    bool m_fillHeld = false;
};
