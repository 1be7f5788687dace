#pragma once
// The empty state of the analytics task list for a user who may add tasks: a picture, a short
// text about the analytics with a link ("here") to the tutorial, and a "Create" button that
// starts adding a task. Fixed width from the skin, its content in the middle of its height.
// SigTutorial on the link (whatever its target), SigCreateClicked on the button. GUI thread only.

#include <QWidget>

class BorvBlueButton;
class BorvElideLabel;

class StartHintPanel : public QWidget
{
    Q_OBJECT
public:
    enum HintApp
    {
        HINT_APP_VIDEO_ANALYTICS = 0,
    };

    StartHintPanel(QWidget *parent, HintApp app);
    ~StartHintPanel() override;

    HintApp GetHintApp() const { return m_app; }
    QWidget *GetPicture() const { return m_picture; }
    BorvElideLabel *GetTextLabel() const { return m_text; }
    BorvBlueButton *GetCreateButton() const { return m_create; }

signals:
    void SigCreateClicked();
    void SigTutorial();

private:
    void InitObj();
    void InitContent();

    HintApp m_app;
    QWidget *m_picture = nullptr;
    BorvElideLabel *m_text = nullptr;
    BorvBlueButton *m_create = nullptr;
};
