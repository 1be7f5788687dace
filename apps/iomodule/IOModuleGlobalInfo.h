#pragma once
// What every editor, add wizard and settings page opened from one I/O module list shares: the
// vendors and models of I/O module the server supports ("EnumVendorModel", asked once when the
// list starts), the capability record of the vendor and model asked for last ("GetCap"), and a
// guarded pointer to the list's item model (the name check compares a typed name with the
// listed modules). The list creates one as its child and owns it.
//
// Vendors come in ordinary string order (case-sensitive), each vendor's models in reply order;
// the map is filled once, by the first valid reply, and never cleared. A failed or invalid
// vendor reply leaves it empty; the first page that asks for the vendors while it is empty
// (EnsureVendorModel) has the request sent once more, and SigVendorModelReady follows when that
// answer fills the map. Every capability query sends a request, answered later from the event
// loop, never inside QueryCap; the answer to the last question replaces the kept record (a
// failure makes it null) and emits SigCapRefreshed once, whichever page asked; an answer to a
// question asked before the last (answers may come out of order) is dropped. Replies
// reach this object through guarded callbacks, so one arriving after it is gone is dropped. The
// capability record's default password never reaches the journal. GUI thread only.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

class Destructible;
class QStandardItemModel;

class IOModuleGlobalInfo : public QObject
{
    Q_OBJECT
public:
    explicit IOModuleGlobalInfo(QObject *parent);

    void SetListModelPtr(QStandardItemModel *model);
    QPointer<QStandardItemModel> GetListModelPtr() const;

    void EnumVendorModel();
    // Asks for the vendors again when the map is empty after a failed or invalid answer, once per
    // object (an opening of the app); true when a request went out.
    bool EnsureVendorModel();
    QStringList GetVendorList() const;
    QStringList GetModelList(const QString &vendor) const;
    bool IsVendorModelLoading() const { return m_enumReqId != 0; }

    void QueryCap(const QString &vendor, const QString &model);
    // The kept reply has "iomoduleCap" whose first element is an object (the record).
    bool IsJsonCapValid() const;
    Json::Value GetCap() const;
    bool IsNtpCapSupported() const;
    Json::Value GetEnumVenModJsonRule() const;

    // The handling of the two replies (also for the fuzz program and the tests).
    void EnumVendorModelBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void QueryCapCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigCapRefreshed(bool blSuccess);
    // A vendor list asked for again (EnsureVendorModel) has arrived.
    void SigVendorModelReady();

private:
    QMap<QString, QStringList> m_vendorModels;
    Json::Value m_cap;
    // The model the last QueryCap asked for ("vendor", "model"); an answer for another is late.
    Json::Value m_asked;
    QPointer<QStandardItemModel> m_model;
    int m_enumReqId = 0;
    bool m_enumFailed = false;
    bool m_retried = false;
};
