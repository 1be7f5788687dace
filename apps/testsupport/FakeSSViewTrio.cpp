/*
 * Records playback calls and reduces the player to one engine address, where null means stopped.
 * Play never binds an engine; CompletePlay does, so the test decides when playback starts.
 */
#include "apps/testsupport/FakeSSViewTrio.h"

#include "player/osd/BorvOsdAnlysPanel.h"

// The panel has no parent widget; the unique pointer owns it.
FakeSSViewTrio::FakeSSViewTrio(QObject *parent) : SSViewTrio(parent), m_panel(new BorvOsdAnlysPanel(nullptr))
{
    m_panel->resize(400, 300);
}

FakeSSViewTrio::~FakeSSViewTrio() = default;

void FakeSSViewTrio::StopVideo()
{
    ++stops;
    StopPlayer();
}

bool FakeSSViewTrio::Play(const sMediaInfo &info, bool)
{
    plays.append(info);
    mediaInfo = info;
    // An accepted play leaves the engine as it was and emits nothing.
    if (!playAnswer) {
        m_engine = nullptr;
        emit SigStmTypeChanged();
    }
    return playAnswer;
}

bool FakeSSViewTrio::GetSnapshotImage(QImage &image, bool)
{
    image = snapshot;
    return !snapshot.isNull();
}

void FakeSSViewTrio::SetAnalysisInfo(const ImageAnalysisInfo &info, bool dewarped)
{
    analysis = info;
    analyseDewarped.append(dewarped);
}

BorvOsdAnlysPanel *FakeSSViewTrio::GetAnlysPanel() const
{
    return m_panel.get();
}

void FakeSSViewTrio::CompletePlay(const void *engineAddress)
{
    m_engine = engineAddress;
    emit SigStmTypeChanged();
}

void FakeSSViewTrio::StopPlayer()
{
    m_engine = nullptr;
    emit SigStmTypeChanged();
}
