#pragma once
// The "Audio Pattern" app (app type 13, one window): the audio patterns stored on the window's
// recording server, built-in and the user's own, in a table of four columns (play button,
// name, duration, description) with Add, Delete and Edit above it and a page bar below. A row's
// play button plays the pattern on the client's speakers through the audio pattern thread, one
// row at a time; every button stops that playback first. Add, Edit and a double click open the
// audio pattern editor modal over the window; Delete asks, then deletes the selected user
// patterns and reloads.
//
// Contract: the table is always rebuilt from the controller's whole cached list (a failed or
// inconsistent reply keeps the old rows, and the buttons that need a lookup stay off); Delete
// needs a selection without built-in rows, Edit exactly one user row. A reload masks the window
// until its reply. GUI thread only; the thread's SigAudioStop arrives queued.

#include <QModelIndex>
#include <QPointer>

#include "widget/window/BorvAppWindow.h"

class AudioPatternController;
class AudioPatternDelegate;
class AudioPatternEditor;
class BorvButton;
class BorvButtonBar;
class BorvCategoryPageBar;
class BorvTable;
class QStandardItemModel;

class AudioPatternWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    enum COLUMN
    {
        COL_PLAY = 0,
        COL_NAME = 1,
        COL_DURATION = 2,
        COL_DESC = 3,
        COL_COUNT = 4,
    };
    static constexpr int kIdRole = Qt::UserRole + 1;

    AudioPatternWidget(int id, ScreenBaseIf *screen);
    ~AudioPatternWidget() override;

    void RetranslateUi() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}

    AudioPatternController *GetController() const { return m_controller; }
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    AudioPatternDelegate *GetDelegate() const { return m_delegate; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvButton *GetAddBtn() const { return m_addBtn; }
    BorvButton *GetDeleteBtn() const { return m_deleteBtn; }
    BorvButton *GetEditBtn() const { return m_editBtn; }
    AudioPatternEditor *GetEditor() const;
    // The ids of the selected rows, in row order of the view.
    QList<int> SelectedIds() const;

public slots:
    void SlotPlayBtnTicked(QModelIndex Index);
    void SlotStopAdoPattern();
    void SlotRefreshData();
    void UpdateButtonEnabledStatus();
    void SlotAddAudioPattern();
    void SlotEditAudioPattern();
    void SlotDeleteAudioPattern();
    void SlotDeleteConfirmed();

private slots:
    void SlotPageBtnClicked();

private:
    void InitUi();
    void OpenEditor(int mode, int id);

    AudioPatternController *m_controller = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    AudioPatternDelegate *m_delegate = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    QPointer<AudioPatternEditor> m_editor;
};
