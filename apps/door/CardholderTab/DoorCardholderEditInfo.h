#pragma once
// The "Information" page of a cardholder: first and last name, photo, description, employee
// number, department, title, extension and e-mail. SetData shows a cardholder's roles and
// commits (the page is clean); SetStore hands over the cardholder store, whose every load
// rebuilds the full names other cardholders hold (the own id excluded), and a loaded page is
// checked again at once so that a duplicate shows as soon as the names are known. Validate
// refuses two empty names or a name another cardholder has (both name fields marked, exact
// comparison), then each field's own rule; DataList gives the values for saving: "del_photo",
// a chosen photo as a PNG data URL scaled to fit 1024 square (DoorCardholderEditRules) with its
// scaled width and height, the names, "photo_name" always empty, and the other fields. GUI
// thread only.

#include <QMap>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

#include <string>

#include "webapi/BorvWebApiStore.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/mixin/BorvValidateLockable.h"

class BorvButton;
class BorvFileButton;
class BorvLineEdit;
class BorvPhotoWidget;

class DoorCardholderEditInfo : public QWidget, public BorvRevertableGroup, public BorvValidateLockable
{
    Q_OBJECT
public:
    explicit DoorCardholderEditInfo(QWidget *parent);

    QList<QPair<int, BorvLineEdit *>> DataFieldPairList() const;
    void SetData(const QMap<int, QVariant> &roleMap);
    void SetStore(QSharedPointer<BorvWebApiStore> store);
    QString GetName() const;
    bool CheckNameValid();
    bool Validate() override;
    QList<QPair<std::string, QVariant>> DataList() const;

    const QSet<QString> &TakenNames() const { return m_takenNames; }
    BorvLineEdit *GetFirstNameField() const { return m_firstName; }
    BorvLineEdit *GetLastNameField() const { return m_lastName; }
    BorvLineEdit *GetExtensionField() const { return m_extension; }
    BorvButton *GetDeleteButton() const { return m_delete; }
    BorvFileButton *GetUploadButton() const { return m_upload; }
    BorvPhotoWidget *GetPhoto() const { return m_photo; }

public slots:
    void LoadCardholderNames(const BorvWebApiStore *store, const RecordPtrList &records);

private:
    void InitUi();
    void InitRevertableGroup();

    QSharedPointer<BorvWebApiStore> m_store;
    QMap<int, QVariant> m_roleMap;
    QSet<QString> m_takenNames;
    BorvLineEdit *m_firstName = nullptr;
    BorvLineEdit *m_lastName = nullptr;
    BorvButton *m_delete = nullptr;
    BorvFileButton *m_upload = nullptr;
    BorvPhotoWidget *m_photo = nullptr;
    BorvLineEdit *m_description = nullptr;
    BorvLineEdit *m_employNo = nullptr;
    BorvLineEdit *m_department = nullptr;
    BorvLineEdit *m_title = nullptr;
    BorvLineEdit *m_extension = nullptr;
    BorvLineEdit *m_email = nullptr;
};
