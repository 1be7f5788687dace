#pragma once
// The "General" page of an analytics task: its name (unique among the server's tasks, with
// case), the camera it analyses, its analyze type, and whether and how long detection results
// are recorded. In the edit window camera and type are fixed; in the add wizard they are chosen
// here and the type starts at deep motion detection. A camera streaming MxPEG cannot be analysed.
//
// A pre- or post-recording time the lists do not hold shows no selection and goes out as it came
// while the user leaves that choice alone. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;

class VAInfoPage : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    VAInfoPage(QWidget *parent, bool wizard);

    // Fills the camera and analyze-type choices once.
    void InitComponent();
    void Import(const Json::Value &task);
    Json::Value Export() const;
    bool IsValid();
    void Validate();
    void Reset() override;

    QString GetName() const;
    int GetCamera() const;
    int GetAnalyzeType() const;

    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetCameraCombo() const { return m_cameraCmb; }
    BorvComboBox *GetTypeCombo() const { return m_typeCmb; }
    BorvCheckBox *GetRecordCheck() const { return m_recordChk; }
    BorvComboBox *GetPreRecCombo() const { return m_preRecCmb; }
    BorvComboBox *GetPostRecCombo() const { return m_postRecCmb; }

public slots:
    void SlotEnableRecordSetting();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUniqueNameList(int taskId);
    // The page's server: that of its app window.
    int CrvId() const;

    bool m_wizard = false;
    bool m_initialized = false;
    // The recording times as imported (when integers) and what the choices made of them.
    Json::Value m_imported;
    BorvFieldSet *m_infoSet = nullptr;
    BorvFieldSet *m_recordSet = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_cameraCmb = nullptr;
    BorvComboBox *m_typeCmb = nullptr;
    BorvCheckBox *m_recordChk = nullptr;
    BorvComboBox *m_preRecCmb = nullptr;
    BorvInfoIcon *m_preRecInfo = nullptr;
    BorvComboBox *m_postRecCmb = nullptr;
};
