#pragma once
// The "Credentials" page of a cardholder: PIN, facility code, card number and raw card, the card
// reader whose last read card Retrieve fills in, the valid-from and valid-until days with their
// check boxes, and the long access duration. SetStore hands over the cardholder store: each load
// rebuilds the card numbers and raw cards other cardholders hold (the own id excluded) and, once
// a cardholder is loaded, checks the page again. SetData shows the cardholder, asks "Enum" for
// the readers (card readers with a door name, DoorCardholderEditRules::Readers) and commits.
// Validate: at least one of the four credentials, digits only for PIN, facility code and card
// number, lowercase hexadecimal for the raw card, neither card value another cardholder's; each
// field at most 32 characters. Days are UTC days on the wire (from 00:00:00, until 23:59:59). A
// date changed while its check box is off does not make the page dirty. "RetrieveLastCard" fills
// the card number and raw card, or says that no card was read or that the controller was not
// reached. The PIN shows masked until the user asks to see it ("Show PIN", unticked again at
// every SetData). A day whose check box is off is sent as it was loaded (the other day's
// restriction may have moved its field). Nothing here logs a credential. GUI thread only.

#include <json/json.h>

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
class BorvCheckBox;
class BorvComboBox;
class BorvDateField;
class BorvInfoIcon;
class BorvLineEdit;
class Destructible;

class DoorCardholderEditCredential : public QWidget, public BorvRevertableGroup, public BorvValidateLockable
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 32;

    explicit DoorCardholderEditCredential(QWidget *parent);

    void SetStore(QSharedPointer<BorvWebApiStore> store);
    void SetData(const QMap<int, QVariant> &roleMap);
    QList<QPair<std::string, QVariant>> DataList() const;
    bool Validate() override;
    bool IsDirty() override;
    QList<QPair<int, BorvLineEdit *>> DataLineEditPairList() const;
    void LoadControllerList();
    void ControllerCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void RetrieveCardCallback(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

    BorvLineEdit *GetPinField() const { return m_pin; }
    BorvLineEdit *GetFacilityField() const { return m_facility; }
    BorvLineEdit *GetCardNumberField() const { return m_cardNum; }
    BorvLineEdit *GetRawCardField() const { return m_cardRaw; }
    BorvComboBox *GetReaderBox() const { return m_readers; }
    BorvButton *GetRetrieveButton() const { return m_retrieve; }
    BorvCheckBox *GetShowPinBox() const { return m_showPin; }
    BorvCheckBox *GetValidFromBox() const { return m_fromBox; }
    BorvDateField *GetValidFromField() const { return m_from; }
    BorvCheckBox *GetValidUntilBox() const { return m_untilBox; }
    BorvDateField *GetValidUntilField() const { return m_until; }
    BorvComboBox *GetLongAccessBox() const { return m_longAccess; }
    const QSet<QString> &UsedCardNumbers() const { return m_usedCardNumbers; }
    const QSet<QString> &UsedRawCards() const { return m_usedRawCards; }

public slots:
    void SlotRetrieveCard();
    void LoadUsedCredentialList(const BorvWebApiStore *store, const RecordPtrList &records);

private:
    void InitUi();
    void InitRevertableGroup();
    void InitConnections();
    // The day sent for a date field whose value shows as shown.
    qint64 SentDay(const BorvCheckBox *box, int role, qint64 shown) const;
    void Send(const char *method, const Json::Value &params,
              void (DoorCardholderEditCredential::*member)(bool, const Json::Value &, const Json::Value &,
                                                           QSharedPointer<Destructible>));

    QSet<QString> m_usedCardNumbers;
    QSet<QString> m_usedRawCards;
    QMap<int, QVariant> m_roleMap;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvLineEdit *m_pin = nullptr;
    BorvCheckBox *m_showPin = nullptr;
    BorvLineEdit *m_facility = nullptr;
    BorvLineEdit *m_cardNum = nullptr;
    BorvLineEdit *m_cardRaw = nullptr;
    BorvInfoIcon *m_rawInfo = nullptr;
    BorvComboBox *m_readers = nullptr;
    BorvButton *m_retrieve = nullptr;
    BorvCheckBox *m_fromBox = nullptr;
    BorvDateField *m_from = nullptr;
    BorvCheckBox *m_untilBox = nullptr;
    BorvDateField *m_until = nullptr;
    BorvComboBox *m_longAccess = nullptr;
};
