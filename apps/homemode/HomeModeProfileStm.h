#pragma once
// The "Stream Profile" tab of the home-mode profile: which stream profile (high quality,
// balanced, low bandwidth) the server uses while home mode is on, for live view, mobile viewing
// and the four kinds of scheduled recording. It reads "stream_profile" of the home-mode store,
// six indexes joined by ","; a text that does not read as six indexes of 0 to 2 leaves the boxes
// as they are. It saves with "SaveSysSetting"; nothing changed says so; a success reloads the
// store, whose update says "Setting applied."; a refusal says why in the status line and keeps
// the edits. Without the right to edit home-mode settings the boxes are disabled. GUI thread
// only.

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"

namespace Json {
class Value;
}
class BorvBottomBar;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvIconLabel;
class Destructible;

class HomeModeProfileStm : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    // The uses, in the order of the stored text.
    static constexpr int kUses = 6;

    explicit HomeModeProfileStm(QWidget *parent);
    ~HomeModeProfileStm() override;

    // One box with the three profiles: 0 high quality, 1 balanced, 2 low bandwidth.
    static BorvComboBox *CreateStreamCmb(QWidget *parent);
    // The six indexes of a stored text, each read as a C library does (leading blanks skipped,
    // up to the first non-digit); false, leaving values empty, unless it is exactly six parts
    // joined by "," each beginning with a number of 0 to 2.
    static bool ReadStreamProfile(const QString &text, QList<int> *values);

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    void RetranslateUi();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    void Save() override;

    // For tests and the gallery: the boxes in the order of the stored text.
    QList<BorvComboBox *> GetBoxes() const { return m_boxes; }
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotUpdateUi(int CrvId);

private:
    void InitUi();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvBottomBar *m_bar = nullptr;
    bool m_saving = false;
    int m_saveReqId = 0;
    QList<BorvComboBox *> m_boxes;
    BorvFieldSet *m_liveSet = nullptr;
    BorvFieldSet *m_recordSet = nullptr;
    BorvElideLabel *m_liveLabel = nullptr;
    BorvElideLabel *m_mobileLabel = nullptr;
};
