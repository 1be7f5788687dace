#pragma once
// A demuxer for tests and benchmarks: reads the video stream of a clip made by MediaFixtures
// (libavformat), rewrites every start code to the 3- or 4-byte form, and feeds it to the
// pipeline through one ESOut with the clip's time stamps. Seeks go to the last key frame at or
// before the target. It is picked up through SetExtraDemuxCreator for URLs of the form
//   esfile://<path>[?startcode=3|4][&drop=1][&skip=N][&audio=<path>]
//   esfile://<path>?audioonly=1
// skip=N starts at packet N (decode order), with the clip's parameter sets put in front of it,
// so that the stream begins with predicted pictures. audio=<path> adds the audio stream of a
// clip made by MediaFixtures::MakeAudioClip through a second ESOut, interleaved by time;
// audioonly=1 plays the audio clip at <path> alone. Sample-based audio (G.711, G.726, PCM) is
// cut into 20 ms blocks, as cameras send it.

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "media/DemuxBase.h"

class ESFormat;
class ESOut;

class EsFileDemux : public DemuxBase
{
public:
    struct Packet
    {
        QByteArray data;
        qint64 ptsUs = 0;
        qint64 dtsUs = 0;
        bool key = false;
        bool audio = false;
    };

    EsFileDemux(const QString &url, GlobalInfoBase *info);
    ~EsFileDemux() override;

    // Creator for SetExtraDemuxCreator: an EsFileDemux for esfile:// URLs, else null.
    static DemuxBase *Create(const QString &url, GlobalInfoBase *info);
    // Called inside Open before anything is read (tests hold a start there); null = none.
    static void SetOpenHook(std::function<void()> hook);
    // Reads a clip into packets (Annex B with `startCode`-byte start codes); false on failure.
    static bool LoadClip(const QString &path, int startCode, std::vector<Packet> &packets,
                         unsigned int &fourcc, int &width, int &height, qint64 &durationUs);
    // Reads the audio stream of a clip into packets and its elementary-stream format.
    static bool LoadAudioClip(const QString &path, std::vector<Packet> &packets, ESFormat &format,
                              qint64 &durationUs);

    int NotifyNextLevel2Destory() override;
    int Demux() override;
    int Open(ModuleBase *stream) override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override;
    long long GetCurTimeMS() override;

    ESOut *GetESOut() const { return m_es; }
    ESOut *GetAudioESOut() const { return m_audioEs; }
    int PacketCount() const { return static_cast<int>(m_packets.size()); }

private:
    void DoSeek(long long targetMs);

    QString m_path;
    QString m_audioPath;
    bool m_audioOnly = false;
    int m_startCode = 4;
    bool m_drop = false;
    int m_skip = 0;
    std::vector<Packet> m_packets;
    size_t m_next = 0;
    qint64 m_durationUs = 0;
    std::atomic<long long> m_curMs{0};
    std::atomic<bool> m_aborted{false};
    ESOut *m_es = nullptr;
    ESOut *m_audioEs = nullptr;
};
