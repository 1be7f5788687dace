#pragma once
// The info-bar mark of a camera's connection and recording state. UpdateConnectStatus turns a
// connection status into a record type (the picture the application style sheet selects through
// the property RecordType) and a tool tip; while connecting it runs an animation instead, which
// any later status stops and takes off the label, and that waits while the mark is hidden. A
// status it does not know keeps the record type and its picture, clears the tool tip and is
// logged. GUI thread only.

#include <QLabel>

class QMovie;

class RecordIndicator : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int RecordType READ GetRecordType WRITE SetRecordType)
public:
    // Record types: the pictures of the style sheet.
    enum
    {
        kRecording = 0,
        kManualRecording = 1,
        kDeleted = 2,
        kDisabled = 3,
        kConnected = 4,
        kConnecting = 5,
        kStorageRemoved = 6,
        kNone = 7
    };

    explicit RecordIndicator(QWidget *parent);

    int GetRecordType() const { return m_recordType; }
    void SetRecordType(int type);
    // CAM_CONN_STATUS: 0, 5, 6 none; 1 connected; 2, 4 recording; 3 manual recording; 7 storage
    // unavailable; 8, -2 connecting; -100 deleted.
    void UpdateConnectStatus(int status);
    bool IsAnimating() const;

protected:
    // The connecting animation waits while the mark is off screen (a stopped cell keeps its
    // mark hidden until its next play) and goes on when it shows again.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void StopAnimation();

    int m_recordType = kConnected;
    QMovie *m_connecting = nullptr;
};
