/*
 * Edits two stored settings, an address and a key, in a small fixed-size window. The constructor
 * loads both into fields and commits them as the unchanged state, against which IsDirty later
 * compares. SlotSave checks both fields, writes them through HomeModeUtils, commits and emits
 * SigSaved before it closes. SlotConfirmClose serves Cancel and the title bar's close alike, and
 * reverts the fields before it closes on a confirmed leave.
 */
#include "apps/homemode/MapServiceWin.h"

#include <QGridLayout>

#include <memory>

#include "desktop/HomeModeUtils.h"
#include "platform/ClientSettingsStore.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

#include <QSettings>

namespace MapServiceWinFile {
constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 200;
constexpr int kCaptionWidth = 150;
constexpr int kFieldWidth = 480;
constexpr int kStatusMs = 5000;

// An empty key passes. Spaces need their own test because isPrint accepts them, so "ab cd" is
// refused by isSpace. Characters outside the basic plane are refused too, since each half of a
// surrogate pair is not printable.
bool KeyOk(const QString &key)
{
    if (key.size() > MapServiceWin::kMaxKeyChars) {
        return false;
    }
    for (const QChar c : key) {
        if (c.isSpace() || !c.isPrint()) {
            return false;
        }
    }
    return true;
}
}  // namespace MapServiceWinFile

MapServiceWin::MapServiceWin()
{
    using namespace MapServiceWinFile;
    // The window deletes itself once closed, so whoever opens it must not keep using the pointer
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const Skin *skin = GetSkinInstance();
    setFixedSize(kWindowWidth, kWindowHeight);
    GetContentLayout()->setContentsMargins(20, 0, 20, 0);
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    grid->setVerticalSpacing(skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, kCaptionWidth);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    grid->setColumnStretch(2, 1);
    const int lineHeight = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DEFAULT_LINE_HEIGHT);
    m_address = new BorvLineEdit(content, VTYPE_NONE, true, 512);
    m_address->setObjectName(QStringLiteral("MapServiceAddress"));
    // One character more than KeyOk allows, so a key that is too long stays visibly too long and
    // is refused, rather than being cut to 256 characters and accepted.
    m_key = new BorvLineEdit(content, VTYPE_NONE, true, kMaxKeyChars + 1);
    m_key->setObjectName(QStringLiteral("MapServiceKey"));
    m_key->setEchoMode(QLineEdit::Password);
    const QList<StrTable::StringID> captions = {StrTable::home_mode_map_service_address,
                                                StrTable::home_mode_map_service_key};
    const QList<BorvLineEdit *> fields = {m_address, m_key};
    // The captions and fields are matched by position, so a new row needs an entry in both lists,
    // in the same order.
    for (int row = 0; row < fields.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(captions.at(row)), content);
        label->setBuddy(fields.at(row));
        grid->addWidget(label, row, 0);
        grid->addWidget(fields.at(row), row, 1);
        grid->setRowMinimumHeight(row, lineHeight);
    }
    grid->setRowStretch(fields.size(), 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    SetTitle(StrTable::LoadStr(StrTable::home_mode_map_service));
    {
        // The stored text is read directly, not through GetGoogleMapsEndpoint, so an address that
        // was never set leaves the field empty and the endpoint shows only as its placeholder. The
        // block closes the settings store again before the key is read.
        const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
        m_address->setText(store->value(QLatin1String(HomeModeUtils::kMapServiceAddressKey)).toString().trimmed());
    }
    m_address->setPlaceholderText(HomeModeUtils::GetGoogleMapsEndpoint());
    m_key->setText(HomeModeUtils::GetGoogleMapsQueryKey());
    AddRevertable(m_address);
    AddRevertable(m_key);
    // Must follow the two setText calls; otherwise the loaded values would count as changes and
    // Cancel would ask at once.
    CommitChange();
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &MapServiceWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &MapServiceWin::SlotConfirmClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &MapServiceWin::SlotConfirmClose);
}

void MapServiceWin::SlotSave()
{
    using namespace MapServiceWinFile;
    // Blanks around the address are forgiven, but the key is taken as typed: one with a trailing
    // space is refused by KeyOk, not trimmed.
    const QString address = m_address->text().trimmed();
    const QString key = m_key->text();
    const bool addressOk = address.isEmpty() || HomeModeUtils::IsUsableMapEndpoint(address);
    const bool keyOk = KeyOk(key);
    // Both fields get their status on each attempt, so one corrected since the last try loses its
    // mark even if the other is still refused.
    m_address->SetStatus(addressOk, addressOk ? QString() : StrTable::LoadStr(StrTable::home_mode_map_service_address_invalid),
                         false);
    m_key->SetStatus(keyOk, keyOk ? QString() : StrTable::LoadStr(StrTable::home_mode_map_service_key_invalid), false);
    if (!addressOk || !keyOk) {
        // The first refused field takes the focus, its rule beside it.
        BorvInvalidField::Reveal(addressOk ? m_key : m_address);
        // With both refused, the status line names the address, matching the field that was
        // revealed.
        SlotShowWarning(StrTable::LoadStr(addressOk ? StrTable::home_mode_map_service_key_invalid
                                                    : StrTable::home_mode_map_service_address_invalid),
                        kStatusMs);
        return;
    }
    // OK without a change writes nothing and sends no signal; the window just closes.
    if (IsDirty()) {
        HomeModeUtils::SetGoogleMapsEndpoint(address);
        HomeModeUtils::SetGoogleMapsQueryKey(key);
        // Committed before the signal, so a receiver already finds the window without changes.
        CommitChange();
        emit SigSaved();
    }
    close();
}

void MapServiceWin::SlotConfirmClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // The box answers later through its signal. Until Yes is clicked, or if no box could be made,
    // the window stays open with the edits in place.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] {
            Revert();
            close();
        });
    }
}
