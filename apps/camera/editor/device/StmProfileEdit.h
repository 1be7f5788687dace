#pragma once
// The encoding profile of one camera stream on the video page: resolution, frame rate, bit-rate
// control, image quality, a list of fixed bit rates, a free bit rate, and the maximum and average
// bit rates of a smart stream (editors 29 to 36, in that row order). The panel decides nothing:
// the stream profile commands fill its lists, set the ranges of its numeric fields, select the
// camera's values and show the rows that fit the bit-rate control. It reports each user change
// of a profile field with the rule engine's action (900 resolution, 1000 frame rate, 1100
// bit-rate control, 1200 quality, 1300 a fixed or free bit rate) and its stream number, so that
// the editor can ask the rule engine for a consistent selection. Finishing an edit of the
// maximum bit rate bounds the average by it (within the maximum's own range) and marks an
// average beyond it at once; it reports nothing.
//
// The numeric fields accept the integers 0 to 20000000 without leading zeros; a hidden field
// never makes the panel illegal. GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/input/BorvFieldSet.h"

class BorvComboBox;
class BorvLineEdit;
class QGridLayout;

class StmProfileEdit : public BorvFieldSet
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 8;

    explicit StmProfileEdit(QWidget *parent = nullptr);

    void SetStmNo(int stmNo) { m_stmNo = stmNo; }
    int GetStmNo() const { return m_stmNo; }
    QWidget *GetBody() const { return m_body; }

    // The editor of 29 to 36; null for any other index.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index) const;
    // The label of the same row.
    QWidget *GetLabel(CAMERA_EDITOR_IDX index) const;
    // Shows or hides the label and editor of 29 to 36, then re-fits the panel.
    void SetRowVisible(CAMERA_EDITOR_IDX index, bool visible);
    // Whether the row's editor is hidden on purpose (whatever the panel's own visibility).
    bool IsRowHidden(CAMERA_EDITOR_IDX index) const;

    BorvComboBox *GetResoCombo() const { return m_reso; }
    BorvComboBox *GetFpsCombo() const { return m_fps; }
    BorvComboBox *GetBitrateCtrlCombo() const { return m_bitrateCtrl; }
    BorvComboBox *GetQualityCombo() const { return m_quality; }
    BorvComboBox *GetCbrListCombo() const { return m_cbrList; }
    BorvLineEdit *GetCbrRangeEdit() const { return m_cbrRange; }
    BorvLineEdit *GetMaxBitrateEdit() const { return m_maxBitrate; }
    BorvLineEdit *GetAvgBitrateEdit() const { return m_avgBitrate; }

    // The panel's values under the video page's keys: stmReso, stmFps, stmBitCtrl, stmCbrList
    // (the current item's data as text, empty without a current item), stmVbr (the quality's
    // data cut to its first character), stmCbrRange, stmMaxBitrate, stmAvgBitrate (texts).
    QHash<QString, QVariant> GetState() const;
    // The state of a panel that holds nothing (as made).
    static QHash<QString, QVariant> EmptyState();

    void UpdateValidate();
    bool IsLegal() const;
    void SetFieldSetWidth(const int &width);
    // Empties the five lists and the free bit rate, their signals blocked.
    void Reset();

signals:
    void SigProfileChanged(int Action, int StmNo);

public slots:
    void OnResoChanged();
    void OnFpsChanged();
    void OnBitRateCtrlChanged();
    void OnVbrQualityChanged();
    void OnCbrListChanged();
    void OnCbrRangeChanged();
    void SlotMaxBitrateChanged();

private:
    BorvLineEdit *MakeBitrateEdit();
    int RowOf(CAMERA_EDITOR_IDX index) const;
    QList<BorvLineEdit *> NumericEdits() const;

    int m_stmNo = 0;
    QWidget *m_body = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_labels[kRowCount] = {};
    QWidget *m_editors[kRowCount] = {};
    BorvComboBox *m_reso = nullptr;
    BorvComboBox *m_fps = nullptr;
    BorvComboBox *m_bitrateCtrl = nullptr;
    BorvComboBox *m_quality = nullptr;
    BorvComboBox *m_cbrList = nullptr;
    BorvLineEdit *m_cbrRange = nullptr;
    BorvLineEdit *m_maxBitrate = nullptr;
    BorvLineEdit *m_avgBitrate = nullptr;
};
