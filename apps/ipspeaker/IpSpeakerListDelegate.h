#pragma once
// Paints one row of the speaker list as a card: the paired camera's snapshot, a camera
// placeholder or a speaker icon by status (the loading animation while an operation is under way
// or while the speaker activates or stops), the name in bold with " - " and its status after it
// unless the speaker is normal, the address and port below, the paired camera's name (or "--")
// and the owner server in brackets on the right, and, when the row is open, its model and audio
// format. The play button shows on normal rows, the expand button on every row.
//
// It reads only the row's roles (IPSPEAKER_ITEM_ROLE) and the source list's paired camera; never
// the password. The texts, colours and icons are the static functions below, so that tests and
// the gallery see what a row draws. GUI thread only.

#include <QColor>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class IpSpeakerListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // How the title's status text is coloured.
    enum STATUS_COLOUR : int
    {
        COLOUR_PRIMARY = 0,
        COLOUR_DISABLED = 1,
        COLOUR_RED = 2,
    };
    struct StatusInfo
    {
        int status = 0;
        QString text;
        STATUS_COLOUR colour = COLOUR_PRIMARY;
    };
    // What the icon area shows.
    enum ICON_KIND : int
    {
        ICON_NONE = 0,      // the loading animation stands there
        ICON_SPEAKER = 1,   // GetIconPath of the status
        ICON_SNAPSHOT = 2,  // the snapshot role
        ICON_CAMERA_ERROR = 3,
        ICON_CAMERA_DISABLED = 4,
    };

    explicit IpSpeakerListDelegate(QObject *parent);

    // The status text of the speaker list: "Normal", "Disabled", "Disconnected", ...; "Status
    // error" for a status without a text of its own.
    static QString GetIpSpeakerStatusStr(int status);
    // The text of the first set bit of 0x10, 0x04, 0x02, 0x20, 0x08; "Unknown" for none.
    static QString GetStatusFlagString(int statusFlags);
    // The status shown in the title (flags above 0 win); `disabled` does not change it.
    static StatusInfo GetStatusInfo(int status, int statusFlags, bool disabled);
    static QColor ColourOf(STATUS_COLOUR colour);
    // The skin key (module IP_SPEAKER) of a speaker icon by status.
    static int GetIconKey(int status);
    static QString GetIconPath(int status);
    // What the icon area of a row shows.
    static ICON_KIND IconKindOf(const QModelIndex &index);
    // The right-hand title: the paired camera's name, or "--" without a paired camera id.
    static QString TitleRightOf(const QModelIndex &index);
    static QString DescOf(const QModelIndex &index);
    static QString DescRightOf(const QModelIndex &index);
    // The expanded area's values: the model and the audio format's name.
    static QStringList ExpandedValuesOf(const QModelIndex &index);
    static constexpr int kExpandedExtra = 80;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool IsShowLoadingIcon(const QModelIndex &index) const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void DrawExpListBasic(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
};
