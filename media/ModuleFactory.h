#pragma once
// Chooses the concrete module for each stage of a player's pipeline: builds a candidate, opens
// it, keeps it on success and otherwise destroys it and tries the next. The order of the
// candidate lists is the selection rule; the caller owns what is returned.
//
// Candidates: the HTTP and file accesses (AccessHttp, AccessFile) and the cached stream over
// them (StreamVlc); the websocket demuxer (DemuxWs) tried first for every URL; the MP4 and AVI
// demuxers (DemuxMp4, DemuxAVI); the live-view speaker, shared-memory, RTSP, MxPEG, multipart
// HTTP and MPEG-file demuxers; the video and audio decoders (DecoderVideoFFMpeg,
// DecoderAudioFFMpeg), the Qt video output (VideoOutQt) and the audio output to the mixer
// (AudioOutMix).

#include <QString>

class AudioOutBase;
class BlockFifo;
class DemuxBase;
class ESFormat;
class GlobalInfoBase;
class ModuleBase;
class ThreadModuleBase;
class VideoOutQt;

// A demuxer tried before the fixed lists for every URL, when set (null: none). It serves
// feeding the pipeline from a source of one's own, such as a test fixture.
typedef DemuxBase *(*DemuxCreator)(const QString &url, GlobalInfoBase *info);
void SetExtraDemuxCreator(DemuxCreator creator);
DemuxBase *GetExtraDemuxModule(const QString &url, GlobalInfoBase *info);

// A decoder maker used in place of the FFmpeg decoders, when set (null: those). It serves running
// the demuxers without decoding, such as in a fuzz program that looks at what they send.
typedef ThreadModuleBase *(*DecoderCreator)(const ESFormat &format, BlockFifo *fifo, GlobalInfoBase *info);
void SetDecoderCreator(DecoderCreator creator);

DemuxBase *GetWsDemuxModule(const QString &url, GlobalInfoBase *info);
DemuxBase *GetAccessDemuxModule(const QString &url, GlobalInfoBase *info);
ModuleBase *GetAccessModule(const QString &access, const QString &url, GlobalInfoBase *info);
ModuleBase *GetStreamModule(ModuleBase *access, GlobalInfoBase *info);
DemuxBase *GetDemuxModule(ModuleBase *stream, GlobalInfoBase *info);
ThreadModuleBase *GetDecoderModule(const ESFormat &format, BlockFifo *fifo, GlobalInfoBase *info);
VideoOutQt *GetVideoOutQtModule(GlobalInfoBase *info);
AudioOutBase *GetAudioOutModule(GlobalInfoBase *info);

// The URL without its user-information part, for log lines.
QString StripUserInfo(const QString &url);
