#pragma once
// A checkable push button drawn entirely from one image set of the style sheet, chosen by its
// Type property ("MiniPlayStop", "MediumPlayStop", "RecordMic").

#include <QPushButton>

enum IMG_TOGGLE_BUTTON_TYPE : int
{
    IMG_TOGGLE_MINI_PLAY_STOP = 0,
    IMG_TOGGLE_MEDIUM_PLAY_STOP = 1,
    IMG_TOGGLE_RECORD_MIC = 2,
};

class BorvImgToggleButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString Type READ GetType WRITE SetType)
public:
    BorvImgToggleButton(QWidget *parent, IMG_TOGGLE_BUTTON_TYPE type);

    // Stores the type only; it takes effect at the next polish.
    void SetType(const QString &type);
    QString GetType() const;

    static QString TypeName(int type);

private:
    QString m_type;
};
