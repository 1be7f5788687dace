#pragma once
// A row (or two rows) of action buttons with a syncing indicator: while the action runs the
// buttons are disabled and the indicator spins; a success shows its tick. Used by connection
// tests, capability renewals, storage checks and webhook tests. The owner moves the panel
// between the states as it reports progress. Each button keeps the width of its text, whatever
// the message beside it says. GUI thread only.

#include <QHash>
#include <QMap>
#include <QWidget>

class BorvButton;
class BorvElideLabel;
class BorvSyncingWidget;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

class BorvSyncPanel : public QWidget
{
    Q_OBJECT
public:
    enum LAYOUT_TYPE : int
    {
        SYNC_LAYOUT_ONE_ROW = 0,
        SYNC_LAYOUT_TWO_ROWS = 1,
        SYNC_LAYOUT_NONE = 2,
    };
    enum SYNC_STATE : int
    {
        SYNC_IDLE = 0,
        SYNC_SYNCING = 1,
        SYNC_SUCCESS = 2,
        SYNC_CLEARED = 3,
    };
    // A first button whose text is longer than this gets a row of its own (two rows).
    static constexpr int kLongFirstButtonText = 29;

    BorvSyncPanel(QWidget *parent, const LAYOUT_TYPE &type);
    ~BorvSyncPanel() override;

    // Replaces the buttons (ascending id order); balanced centres them in one row.
    void SetButtons(const QMap<int, QString> &buttons, const bool &balanced);
    BorvButton *GetButton(const int &id) const;
    void SetButtonEnabled(const bool &enabled);
    // A repeated state changes nothing.
    void SetSyncState(SYNC_STATE state);
    SYNC_STATE GetSyncState() const;
    BorvSyncingWidget *GetSyncingWidget();
    BorvElideLabel *GetMessageLabel();
    QHash<int, int> GetButtonWidthHash() const;

    QHBoxLayout *GetButtonRow() const;
    QHBoxLayout *GetFirstRow() const;

private slots:
    void SlotSyncSpacerSize();

private:
    void Relayout();
    void TakeItems(QHBoxLayout *row);

    LAYOUT_TYPE m_type;
    SYNC_STATE m_state = SYNC_IDLE;
    bool m_balanced = false;
    QMap<int, BorvButton *> m_buttons;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_firstRow = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QSpacerItem *m_balanceSpacer = nullptr;
    bool m_spacerInLayout = false;
    BorvSyncingWidget *m_syncing = nullptr;
    BorvElideLabel *m_message = nullptr;
};
