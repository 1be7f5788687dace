#pragma once
// What a cardholder row shows, read afresh from the row's cardholder roles (DoorCardholder) at
// every paint: the photo (the default picture while the photo manager fetches it, or when the
// cardholder has none), the name with "Expired" or "Blocked" in red, the description, "Valid
// until:" with the last valid day in UTC, "Last accessed:" in the server's date and time, and
// expanded nine attributes, the PIN only as a fixed mask. Expired and blocked cardholders' values
// are grey. The photo manager is the view's child, for the view's server; each download that
// ends repaints the view. The texts are public statics for the tests. GUI thread only.

#include <QModelIndex>
#include <QPointer>
#include <QVariant>

#include "strings/StrTable.h"
#include "widget/itemview/BorvListViewRowSource.h"

class BorvListView;
class UserPhotoManager;

class DoorCardholderListRowSource : public BorvListViewRowSource
{
public:
    // What stands for a PIN that is set; the same whatever the PIN.
    static constexpr const char *kPinMask = "******";
    static constexpr int kExpandedRows = 9;

    explicit DoorCardholderListRowSource(BorvListView *view);
    ~DoorCardholderListRowSource() override;

    QString Id(const QModelIndex &index) const override;
    QPixmap Icon(const QModelIndex &index) const override;
    QColor IconBackgroundColor(const QModelIndex &index) const override;
    QColor IconBorderColor(const QModelIndex &index) const override;
    TextElementPtr Title(const QModelIndex &index) const override;
    TextElementPtr TitleStatus(const QModelIndex &index) const override;
    TextElementPtr Desc(const QModelIndex &index) const override;
    TextElementPtr RightTitle(const QModelIndex &index) const override;
    TextElementPtr RightDesc(const QModelIndex &index) const override;
    int ExpListTextItemCount() const override { return kExpandedRows; }
    TextElementPtr ExpListKeyText(const QModelIndex &index, int line) const override;
    TextElementPtr ExpListValueText(const QModelIndex &index, int line) const override;

    // Grey for an expired or blocked cardholder, else the primary colour.
    static QColor ValueTextColor(const QModelIndex &index);
    // The role's value as text, "--" when empty.
    static QString OptionalDataString(const QModelIndex &index, int role);
    // 0 "--"; with dateTime the server's date and time, else the UTC calendar day (DoorRules::DayText).
    static QString SecondsSinceEpochToString(const QModelIndex &index, int role, bool dateTime);
    // "--" for no PIN, else kPinMask.
    static QString PinText(const QModelIndex &index);
    // The texts of the right column and of an expanded line.
    static QString ValidUntilText(const QModelIndex &index);
    static QString LastAccessText(const QModelIndex &index);
    static StrTable::StringID ExpandedKey(int line);
    static QString ExpandedValue(const QModelIndex &index, int line);
    UserPhotoManager *GetPhotoManager() const;

private:
    QPointer<UserPhotoManager> m_photos;
    mutable QPixmap m_default;
};
