#pragma once
// The small floating form in which the user adds a bookmark to the playing recording, or edits
// one: a time inside the recording (hours, minutes, seconds), a name (1 to 30 characters) and a
// description (up to 150). The player owns one menu for its whole life, anchored on its bottom
// panel: it tells the menu which recording plays (UpdateFromRec), prepares it for a new bookmark
// or a bookmark row (UpdateFromBookmark) and follows the time the user types (SigUpdateBkmTime,
// emitted when the three time fields hold a legal time; the player may answer
// SetInvalidDuplicateTime). Save sends "SaveBookmark" to the recording's server; the changed
// list comes back through the server's push. A reply of 551 (another bookmark at that second)
// marks the time fields and keeps the menu open; any other failure shows the server's text and
// closes it; success closes it.
// A time past the recording's length is refused with the range message (the length itself is
// accepted). The hour field takes 0 to 23, or, for a recording longer than a day, 0 up to the
// recording's length in whole hours. GUI thread only; the reply is dropped when the menu is gone.

#include <QPersistentModelIndex>

#include "apps/recording/Bookmark.h"
#include "widget/menu/BorvFloatMenu.h"

namespace Json {
class Value;
}
class BkmDescTextEdit;
class BorvBlueButton;
class BorvElideLabel;
class BorvLineEdit;
class BorvWhiteButton;
class Destructible;
template <class T>
class QSharedPointer;

class RecBookmarkSettingMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    static constexpr int kNameMax = 30;
    static constexpr int kDuplicateTimeError = 551;

    explicit RecBookmarkSettingMenu(QWidget *anchor);

    void UpdateFromRec(const QModelIndex &index);
    void UpdateFromBookmark(const QModelIndex &index, int currentSecond);
    // The row being edited while shown; invalid while hidden or for a new bookmark.
    QModelIndex GetEdittingBkmIndex() const;

    void SetTime(int seconds);
    int GetTime() const;
    void Validate();
    bool IsValid();
    bool IsTimeEditAllValid() const;
    void SetInvalidDuplicateTime();

    void AdjustPos() override;
    void RetranslateUi();

    // ---- state (tests, gallery) ----
    const Bookmark &GetBookmark() const { return m_bookmark; }
    int GetServerId() const { return m_serverId; }
    qint64 GetRecStartTime() const { return m_recStart; }
    int GetRecLength() const { return m_recLength; }
    BorvLineEdit *GetHourEdit() const { return m_hour; }
    BorvLineEdit *GetMinuteEdit() const { return m_minute; }
    BorvLineEdit *GetSecondEdit() const { return m_second; }
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BkmDescTextEdit *GetDescEdit() const { return m_desc; }
    BorvElideLabel *GetTitle() const { return m_title; }
    BorvBlueButton *GetSaveBtn() const { return m_save; }
    BorvWhiteButton *GetCancelBtn() const { return m_cancel; }

    void SaveBookmarkBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigUpdateBkmTime(int BkmTime);

public slots:
    void SlotSaveBookmark();
    void SlotTimeChanged();

private:
    void InitUi();
    // The hour field for the recording's length: 0-23, or 0 up to the whole hours of a recording
    // longer than a day.
    void ApplyHourRange();

    Bookmark m_bookmark;
    int m_serverId = -2;
    qint64 m_recStart = 0;
    int m_recLength = 0;
    QPersistentModelIndex m_editIndex;
    BorvElideLabel *m_title = nullptr;
    BorvElideLabel *m_timeLabel = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvElideLabel *m_descLabel = nullptr;
    BorvLineEdit *m_hour = nullptr;
    BorvLineEdit *m_minute = nullptr;
    BorvLineEdit *m_second = nullptr;
    BorvLineEdit *m_name = nullptr;
    BkmDescTextEdit *m_desc = nullptr;
    BorvBlueButton *m_save = nullptr;
    BorvWhiteButton *m_cancel = nullptr;
};
