#pragma once
// What the two pages of the camera editor's Optimization tab share, the general page
// (OptimizationGeneral) and the advanced one (OptimizationAdvanced): the camera editor they fill
// through, today's date for their state's date-times (the server clock's by default), the page
// itself (InitUI builds it once, on the first show, for ExportState or when the editor needs it:
// a scrolling column of the page's field sets above a stretch, each set's body a grid of the
// page's label, field and space proportions), the editor indexes the page serves (GetEditor gives
// an index's widget, SetEditorVisible shows or hides its row and re-fits its section where the
// page says so; both give nothing before the page is built and log an index the page does not
// serve), the state's snapshots (each choice kept as its entry's value, never the elided text its
// button shows; ExportState gives the choices in the current UI language, OptimizationChoiceTexts;
// SaveOriginalState logs a page that is dirty right after its fill), a time field put back from
// the current snapshot as it was shown, a batch of camera edit commands run at once, and the one
// action row of the page: a button that sends one "BORV.Vantory.Camera" request (a new one
// aborting the one in flight) with a busy animation until the reply, after which the page shows
// its result, or the server's error in a message box. Each page gives its sections, fields,
// state keys, dirty test and request. GUI thread only.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <utility>

#include <json/forwards.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/editor/optimization/OptimizationChoiceTexts.h"
#include "apps/camera/editor/optimization/OptimizationPageLayout.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class AbstractCamEditCmd;
class BorvButton;
class BorvFieldSet;
class BorvHourMinPicker;
class BorvWebApiCallback;
class BorvWidgetCombo;
class BorvWrapLabel;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMovie;
class QVBoxLayout;

class OptimizationPage : public BorvScrollArea,
                         public BorvRevertable,
                         public BorvStateSaver,
                         public BorvHelpIndexable
{
    Q_OBJECT
public:
    void SetCameraEdit(AbstractCameraEdit *edit) { m_cameraEdit = edit; }
    // Today's date for the state's date-times; the server clock's by default.
    void SetDateSource(std::function<QDate()> today) { m_today = std::move(today); }

    bool IsUIInited() const { return m_uiInited; }
    void InitUI();

    template <class T>
    T *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {})
    {
        return qobject_cast<T *>(Editor(index, args));
    }
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {}) { return Editor(index, args); }
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});

    QString GetHelpIndex() override;
    void Revert() override {}
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    void SaveOriginalState() override;
    QHash<QString, QVariant> ExportState() override;

signals:
    void SigUIInited();
    void SigSetStatusWidget(int type, QString text, int mask, int time);

public slots:
    void SlotFieldSetSizeChanged();

protected:
    // What sets one page apart from the other.
    struct Description
    {
        // The skin keys (module CAMERA) of the label, field and space proportions.
        int labelKey;
        int editKey;
        int spaceKey;
        // The help topic of the camera app.
        const char *helpTopic;
        // Logged with an index the page does not serve.
        const char *unhandledIndexLine;
        // Logged when the page is dirty right after its fill.
        const char *dirtyAfterFillLine;
        // Whether a show runs the scroll area's own show handling before the page builds.
        bool scrollAreaShow;
        // The choices ExportState gives in the current language, by state key.
        QVector<std::pair<QString, OptimizationChoiceTexts::Field>> choices;
    };
    // What the action row looks like: its left indent, the spacing after its button (or between
    // all its parts), and its busy animation's size and file (skin keys of module CAMERA).
    struct ActionRowLook
    {
        int indentKey;
        int spacingKey;
        bool spacingAfterButtonOnly;
        int iconSizeKey;
        int iconPathKey;
        StrTable::StringID buttonText;
    };

    OptimizationPage(QWidget *parent, Description description);

    // InitUI's part: the page's field sets, top to bottom (children of GetContent()).
    virtual QList<BorvFieldSet *> BuildSections() = 0;
    QWidget *GetContent() const { return m_content; }
    // A field set titled title on the content, with its body and the body's grid styled.
    BorvFieldSet *NewSection(StrTable::StringID title, QWidget *&body, QGridLayout *&grid);
    // The body installed in its field set, whose size changes re-fit the page.
    void EndSection(BorvFieldSet *set, QWidget *body);
    BorvWrapLabel *MakeWrapLabel(StrTable::StringID id, QWidget *body) const;
    // The widget index stands for, and the widgets SetEditorVisible shows or hides with it
    // (refit, with its body, re-sized after).
    void AddEditor(CAMERA_EDITOR_IDX index, QWidget *editor, const QList<QWidget *> &row,
                   BorvFieldSet *refit = nullptr, QWidget *refitBody = nullptr);
    // Re-fitted when a field set changes its size (nothing until set).
    void SetResizeTarget(QWidget *target) { m_resizeTarget = target; }

    // The entry's value, as the commands added it: the shown text may be elided to the width.
    static QString ChoiceValue(const BorvWidgetCombo *combo);
    // The time part of the current snapshot's date-time under key, as the picker showed it.
    void RestoreTime(BorvHourMinPicker *picker, const QString &key);
    // Runs the commands as one batch of the camera editor's (deleted unrun without one).
    void RunCommands(const QList<AbstractCamEditCmd *> &commands);

    // The action row on body: its button, then the busy animation; the page adds its result.
    QWidget *BuildActionRow(QWidget *body, const ActionRowLook &look);
    // The result after the busy animation, hidden, and the row's stretch.
    void AddActionResult(QWidget *result);
    BorvButton *GetActionButton() const { return m_actionButton; }
    QLabel *GetActionBusy() const { return m_actionBusy; }
    QWidget *GetActionRow() const { return m_actionRow; }
    int GetActionReqId() const { return m_actionReqId; }
    // The button disabled, the result hidden, the busy animation running; then method (version
    // 8) with params to serverId, the one in flight aborted first.
    void StartAction(const QString &method, int serverId, const Json::Value &params,
                     BorvWebApiCallback *callback);
    void AbortAction();
    // The reply: the busy animation stopped and the button enabled (on a built page); a failure
    // shows the server's error. True when the page shows its result.
    bool EndAction(bool success, const Json::Value &data);

    void showEvent(QShowEvent *event) override;

    AbstractCameraEdit *m_cameraEdit = nullptr;
    bool m_uiInited = false;
    std::function<QDate()> m_today;
    OptimizationChoiceTexts m_choiceTexts;

private:
    struct EditorRow
    {
        QWidget *editor = nullptr;
        QList<QWidget *> row;
        BorvFieldSet *refit = nullptr;
        QWidget *refitBody = nullptr;
    };

    QWidget *Editor(CAMERA_EDITOR_IDX index, QList<QVariant> args);

    const Description m_description;
    const OptimizationPageLayout m_pageLayout;
    QHash<int, EditorRow> m_editors;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_resizeTarget = nullptr;
    bool m_adjustingTarget = false;

    QWidget *m_actionRow = nullptr;
    QHBoxLayout *m_actionLayout = nullptr;
    BorvButton *m_actionButton = nullptr;
    QLabel *m_actionBusy = nullptr;
    QMovie *m_actionMovie = nullptr;
    QWidget *m_actionResult = nullptr;
    int m_actionReqId = 0;
};
